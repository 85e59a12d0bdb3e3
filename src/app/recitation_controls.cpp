#include "app/recitation_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/app_context.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {

// The row to the right of the panel's title, in the panel's coordinates.
const Size kButtonSize(84, 38);
constexpr float kFirstCentreX = 212, kStepX = 88, kCentreY = 126;
constexpr float kLabelScale = 0.55f;
constexpr float kSpeedStep = 0.25f;
// In the order of RecitationControls::Control.
const char* const kButtonNames[] = {"Button_Repeat_Ayah", "Button_Repeat_Range", "Button_Repeat_Rounds",
                                    "Button_Repeat_Pause", "Button_Speed"};

// The count after `value` among the choices; the second when `value` is none of them (a stored
// 0 or other count below 1 plays once, as 1 does).
int nextChoice(int value) {
  if (value != kRepeatWithoutEnd) value = std::max(value, 1);
  const auto* found = std::find(std::begin(kRepeatChoices), std::end(kRepeatChoices), value);
  if (found == std::end(kRepeatChoices) || found + 1 == std::end(kRepeatChoices)) return kRepeatChoices[0];
  return *(found + 1);
}

}  // namespace

RecitationControls::RecitationControls(Node& panel, const AppContext& app, std::function<int()> selectedAyah,
                                       std::function<void()> changed)
    : app_(app), selectedAyah_(std::move(selectedAyah)), changed_(std::move(changed)) {
  for (int i = 0; i < kControlCount; ++i) {
    ui::Button* button = ui::Button::create("button3.png");
    button->setName(kButtonNames[i]);
    button->setContentSize(kButtonSize);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    button->setPosition(kFirstCentreX + kStepX * static_cast<float>(i), kCentreY);
    button->setTitleFontName(app_.globals.uiBitmapFont);
    button->addTouchEventListener([this, i](Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) step(static_cast<Control>(i));
    });
    panel.addChild(button);
    buttons_[i] = button;
  }
  showChoices();
}

RepeatChoice RecitationControls::repeatChoice(const ReaderSettings& settings, int ayahCount) {
  RepeatChoice choice;
  choice.ayahTimes = settings.repeatMode;
  if (settings.repeatFrom >= 1 && settings.repeatTo >= 1) {
    choice.range = AyahRange{std::min(settings.repeatFrom, ayahCount), std::min(settings.repeatTo, ayahCount)};
  }
  choice.rangeTimes = settings.repeatRounds;
  if (settings.repeatPause >= 0 && settings.repeatPause <= static_cast<int>(RepeatPause::AsLongAsTheAyah)) {
    choice.pause = static_cast<RepeatPause>(settings.repeatPause);
  }
  return choice;
}

void RecitationControls::step(Control control) {
  ReaderSettings& s = app_.globals.settings;
  const int ayahCount = app_.globals.featuredSurahEntity->ayahCount;
  switch (control) {
    case kAyahTimes: s.repeatMode = nextChoice(s.repeatMode); break;
    case kRangeTimes: s.repeatRounds = nextChoice(s.repeatRounds); break;
    case kPause: s.repeatPause = (std::clamp(s.repeatPause, 0, 4) + 1) % 5; break;
    case kSpeed: {
      const float onStep = std::round(s.recitationSpeed / kSpeedStep) * kSpeedStep + kSpeedStep;
      s.recitationSpeed = onStep > 2.0f ? 0.5f : std::max(onStep, 0.5f);
      break;
    }
    case kRange: {
      const AyahRange now{s.repeatFrom, s.repeatTo};
      const int selected = std::clamp(selectedAyah_(), 1, ayahCount);
      AyahRange next{0, 0};  // off
      if (s.repeatFrom < 1) {
        next = AyahRange::firstTen(ayahCount);
      } else if (now == AyahRange::firstTen(ayahCount)) {
        next = AyahRange::lastTen(ayahCount);
      } else if (now == AyahRange::lastTen(ayahCount)) {
        next = AyahRange::wholeSurah(ayahCount);
      } else if (now == AyahRange::wholeSurah(ayahCount)) {
        next = {selected, 0};  // from here; the next press sets the end
      } else if (s.repeatTo < 1) {
        next = {std::min(s.repeatFrom, selected), std::max(s.repeatFrom, selected)};
      }
      s.repeatFrom = next.first;
      s.repeatTo = next.last;
      break;
    }
    case kControlCount: return;
  }
  app_.globals.saveSetting();
  showChoices();
  changed_();
}

std::string RecitationControls::timesText(const char* key, int times) const {
  if (times == kRepeatWithoutEnd) return app_.strings.getString(std::string(key) + "_nonstop");
  return i18n::fillIn(app_.strings.getString(key), "times", std::to_string(std::max(times, 1)));
}

void RecitationControls::showChoices() {
  const ReaderSettings& s = app_.globals.settings;
  const i18n& strings = app_.strings;
  setLabel(kAyahTimes, timesText("repeat_ayah", s.repeatMode));
  setLabel(kRangeTimes, timesText("repeat_range", s.repeatRounds));
  if (s.repeatFrom < 1) {
    setLabel(kRange, strings.getString("repeat_range_off"));
  } else if (s.repeatTo < 1) {  // waiting for its end
    setLabel(kRange, i18n::fillIn(strings.getString("repeat_range_from"), "from", std::to_string(s.repeatFrom)));
  } else {
    setLabel(kRange,
             i18n::fillIn(i18n::fillIn(strings.getString("repeat_range_from_to"), "from", std::to_string(s.repeatFrom)),
                          "to", std::to_string(s.repeatTo)));
  }
  const int pause = s.repeatPause;
  setLabel(kPause, pause == 4 ? strings.getString("repeat_pause_ayah")
                   : pause >= 1
                       ? i18n::fillIn(strings.getString("repeat_pause_seconds"), "seconds", std::to_string(pause))
                       : strings.getString("repeat_pause_none"));
  char speed[16];
  std::snprintf(speed, sizeof speed, "%g", s.recitationSpeed);
  setLabel(kSpeed, i18n::fillIn(strings.getString("recitation_speed"), "speed", speed));
}

void RecitationControls::setLabel(Control control, const std::string& text) {
  ui::Button* button = buttons_[control];
  button->setTitleColor(app_.globals.colors().accent);
  button->setTitleText(text);
  BitmapLabel* label = button->getTitleRenderer();
  if (!label) return;
  // Shrunk further where the text is wider than the button.
  const float width = label->getContentSize().width;
  const float room = kButtonSize.width - 8;
  label->setScale(width * kLabelScale > room ? room / width : kLabelScale);
}
