#pragma once
// The settings panel: switches, zoom steps and choices, each written to the settings and saved at
// once, with the reading list refreshed as far as the change needs; the interface language and
// the theme, shown on every page at once; and the way to the translation chooser.
#include <string>

#include "app/page.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bmfont.h"

class LayoutNodes;
class ReadingPage;
struct AppContext;

class SettingsPanel : public Page {
 public:
  SettingsPanel(PageHost& host, const AppContext& app, LayoutNodes& nodes, ReadingPage& reading);

  void backPressed() override;
  void animationStarts(Animation animation) override;
  void languageChanged() override;

  // The chosen translation's name on the button to the chooser.
  void showTranslationName(const std::string& name);

 private:
  // Shows every control as the settings stand.
  void showSettings();
  void showZoomLabels();
  void toggle(bool& setting, engine::ui::Button* button);
  void stepArabicZoom(double step);
  void stepLatinZoom(double step);
  // A choice of two: `chosen` takes the value, unless it has it already.
  template <class T>
  void choose(T& setting, T value, engine::ui::Button* chosen, engine::ui::Button* other);

  PageHost& host_;
  const AppContext& app_;
  ReadingPage& reading_;
  engine::ui::Button* tajweed_ = nullptr;
  engine::ui::TextBMFont* arabicZoom_ = nullptr;
  engine::ui::TextBMFont* latinZoom_ = nullptr;
  engine::ui::Button* transliteration_ = nullptr;
  engine::ui::Button* transliterationIna_ = nullptr;
  engine::ui::Button* transliterationEnglish_ = nullptr;
  engine::ui::Button* translation_ = nullptr;
  engine::ui::TextBMFont* translationName_ = nullptr;
  engine::ui::Button* glyphSet1_ = nullptr;
  engine::ui::Button* glyphSet0_ = nullptr;
  engine::ui::Button* languageIna_ = nullptr;
  engine::ui::Button* languageEnglish_ = nullptr;
  engine::ui::Button* nightTheme_ = nullptr;
};
