// The settings panel: switches, zoom steps and choices, each written to the global settings and
// saved at once, with the reading list refreshed as far as the change needs.
#include <algorithm>
#include <cmath>

#include "app/main_scene.h"
#include "state/global_variables.h"
#include "state/translation_label.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {

// A zoom one step up or down (stepped in double precision, stored in single), held within the
// bounds of its stored setting.
float steppedZoom(const char* key, float z, double step) {
  const SettingField& field = *findSettingField(key);
  const auto stepped = static_cast<float>(static_cast<double>(z) + step);
  return std::clamp(stepped, static_cast<float>(field.low), static_cast<float>(field.high));
}

std::string zoomLabel(float z) { return std::to_string(std::lround(static_cast<double>(z) * 10 + 7)); }

}  // namespace

void MainScene::showSwitch(ui::Button* button, bool on) {
  button->loadTextureNormal(on ? "buttonOn.png" : "buttonOff.png");
}

void MainScene::showChoice(ui::Button* chosen, ui::Button* other) {
  chosen->loadTextureNormal("button2.png");
  other->loadTextureNormal("button3.png");
}

void MainScene::showZoomLabels() {
  GlobalVariables* g = GlobalVariables::getInstance();
  nodes.arabicZoomLabel->setString(zoomLabel(g->settings.arabicZoom));
  nodes.latinZoomLabel->setString(zoomLabel(g->settings.latinZoom));
}

void MainScene::invalidateReadingList() { quranListView->invalidate(); }

void MainScene::initSetting() {
  GlobalVariables* g = GlobalVariables::getInstance();
  showSwitch(nodes.tajweedSwitch, g->settings.tajweed);
  showSwitch(nodes.transliterationSwitch, g->settings.showTransliteration);
  showSwitch(nodes.translationSwitch, g->settings.showTranslation);
  if (TranslationEntity* entry = g->getTranslation(g->settings.translation)) {
    nodes.translationName->setString(shortenName(translationLabel(entry->name, *i18n::getInstance())));
  }
  if (g->settings.mushafType == 0) {
    showChoice(nodes.mushafType0, nodes.mushafType1);
  } else {
    showChoice(nodes.mushafType1, nodes.mushafType0);
  }
  if (g->settings.transliterationStyle == TransliterationStyle::Indonesian) {
    showChoice(nodes.transliterationIna, nodes.transliterationOther);
  } else {
    showChoice(nodes.transliterationOther, nodes.transliterationIna);
  }
  showZoomLabels();
}

bool MainScene::handleSettingsButton(Ref* sender) {
  GlobalVariables* g = GlobalVariables::getInstance();
  if (sender == nodes.tajweedSwitch) {
    g->settings.tajweed = !g->settings.tajweed;
    showSwitch(nodes.tajweedSwitch, g->settings.tajweed);
    invalidateReadingList();  // the ayahs on screen take the new colouring at once
    g->saveSetting();
  } else if (sender == nodes.arabicPlus || sender == nodes.arabicMinus) {
    g->settings.arabicZoom = steppedZoom("arabiczoom", g->settings.arabicZoom, sender == nodes.arabicPlus ? 0.1 : -0.1);
    showZoomLabels();
    resetAllAyyahGenerated();
  } else if (sender == nodes.latinPlus || sender == nodes.latinMinus) {
    g->settings.latinZoom = steppedZoom("latinzoom", g->settings.latinZoom, sender == nodes.latinPlus ? 0.1 : -0.1);
    invalidateReadingList();
    showZoomLabels();
    g->saveSetting();
  } else if (sender == nodes.transliterationSwitch) {
    g->settings.showTransliteration = !g->settings.showTransliteration;
    invalidateReadingList();
    showSwitch(nodes.transliterationSwitch, g->settings.showTransliteration);
    g->saveSetting();
  } else if (sender == nodes.translationSwitch) {
    g->settings.showTranslation = !g->settings.showTranslation;
    invalidateReadingList();
    showSwitch(nodes.translationSwitch, g->settings.showTranslation);
    g->saveSetting();
  } else if (sender == nodes.transliterationIna) {
    if (g->settings.transliterationStyle != TransliterationStyle::Indonesian) {
      g->settings.transliterationStyle = TransliterationStyle::Indonesian;
      mushafTransationChanged();
      showChoice(nodes.transliterationIna, nodes.transliterationOther);
    }
  } else if (sender == nodes.transliterationOther) {
    if (g->settings.transliterationStyle != TransliterationStyle::English) {
      g->settings.transliterationStyle = TransliterationStyle::English;
      mushafTransationChanged();
      showChoice(nodes.transliterationOther, nodes.transliterationIna);
    }
  } else if (sender == nodes.mushafType1) {
    if (g->settings.mushafType != 1) {
      g->settings.mushafType = 1;
      mushafTransationChanged();
      showChoice(nodes.mushafType1, nodes.mushafType0);
    }
  } else if (sender == nodes.mushafType0) {
    if (g->settings.mushafType != 0) {
      g->settings.mushafType = 0;
      mushafTransationChanged();
      showChoice(nodes.mushafType0, nodes.mushafType1);
    }
  } else {
    return false;
  }
  return true;
}
