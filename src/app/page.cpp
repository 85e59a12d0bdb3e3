#include "app/page.h"

const char* animationName(Animation animation) {
  switch (animation) {
    case Animation::Opening: return "animationOpening";
    case Animation::OpeningToVirtues: return "animationOpeningToKeutamaan";
    case Animation::OpeningToReading: return "animationOpeningToBaca";
    case Animation::VirtuesToReading: return "animationKeutamaanToBaca";
    case Animation::RecitationPanelUp: return "animationAudioOn";
    case Animation::RecitationPanelDown: return "animationAudioOff";
    case Animation::ReadingToSettings: return "animationSetting";
    case Animation::SettingsToReading: return "animationSettingToSurah";
    case Animation::SettingsToTranslations: return "animationSettingToTranlate";
    case Animation::TranslationsToSettings: return "animationTranlateToSetting";
    case Animation::ReadingToVirtues: return "animationBacaToKeutamaan";
  }
  return "";
}
