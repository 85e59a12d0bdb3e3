#pragma once
// The recitation panel's row of choices, each a button that steps through its values and shows
// the one in force: how often each ayah plays, a range of ayahs, how often the range plays, the
// pause between repeats and the speed. Every choice is a stored setting, saved and reported at
// once. The range is chosen on its button: off, the first ten, the last ten, the whole surah,
// then "from the selected ayah", whose next press ends it at the ayah selected then.
#include <array>
#include <functional>
#include <string>

#include "app/recitation_repeat.h"
#include "engine/ui/button.h"

struct AppContext;
struct ReaderSettings;

class RecitationControls {
 public:
  // `selectedAyah` gives the reading list's selected ayah (1-based); `changed` hears each change.
  RecitationControls(engine::Node& panel, const AppContext& app, std::function<int()> selectedAyah,
                     std::function<void()> changed);

  // The repeats as the settings hold them; a stored value that is not one of the choices counts
  // as the nearest sound one (a count as once, a range without its end as none).
  static RepeatChoice repeatChoice(const ReaderSettings& settings, int ayahCount);

  enum Control { kAyahTimes, kRange, kRangeTimes, kPause, kSpeed, kControlCount };
  engine::ui::Button* button(Control control) const { return buttons_[control]; }
  // Steps a choice on, as a press of its button does.
  void step(Control control);
  // Shows every choice as the settings stand, in the interface's language.
  void showChoices();

 private:
  std::string timesText(const char* key, int times) const;
  void setLabel(Control control, const std::string& text);

  const AppContext& app_;
  std::function<int()> selectedAyah_;
  std::function<void()> changed_;
  std::array<engine::ui::Button*, kControlCount> buttons_{};
};
