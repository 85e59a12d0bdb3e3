#pragma once
// What the pages of the main scene share: the named page animations of the layout, the pages they
// lead to, the host a page asks to change pages, and the page's own part in key presses.
#include <string>

#include "engine/scene/input.h"
#include "engine/scene/layer.h"
#include "state/theme_colors.h"

// The layout's page animations. One plays at a time; the page in front changes when it starts.
enum class Animation {
  Opening,
  OpeningToVirtues,
  VirtuesToReading,
  RecitationPanelUp,
  RecitationPanelDown,
  ReadingToSettings,
  SettingsToReading,
  SettingsToTranslations,
  TranslationsToSettings,
  ReadingToVirtues,
  OpeningToReading,  // a reader with a stored place
};

// The page in front. Recitation is the reading page with its recitation panel up.
enum class PageId { Virtues, Reading, Settings, Translations, Recitation };

// The animation's name in the layout's timeline.
const char* animationName(Animation animation);

// The scene that holds the pages, as a page sees it.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Plays a page animation; dropped while another one plays (the user presses again).
  virtual void play(Animation animation) = 0;
  // The animation played last (also while it plays).
  virtual Animation lastAnimation() const = 0;
  // The layer that dialogs, toasts and the pages' timers go on.
  virtual engine::Layer& layer() = 0;
  // Shows every page in another interface language at once (0 Indonesian, 1 English) and keeps
  // the choice; the reading position stays.
  virtual void useLanguage(int language) = 0;
  // Shows every page in the other theme at once and keeps the choice.
  virtual void useTheme(Theme theme) = 0;
};

// A page: it owns its layout nodes' handlers and its state, and hears every page animation start
// and end. The host routes the key presses and the back key to the page in front while nothing
// (a dialog, the download overlay, an animation) covers it.
class Page {
 public:
  virtual ~Page() = default;
  // A key pressed; true when the page used it.
  virtual bool keyPressed(engine::KeyCode) { return false; }
  // Text typed (UTF-8); true when the page took it.
  virtual bool textTyped(const std::string&) { return false; }
  // The back key.
  virtual void backPressed() {}
  // The interface language changed: the page shows its own texts again (the layout's "@key"
  // captions are done for it).
  virtual void languageChanged() {}
  // The theme changed: the page recolours what it drew itself (the layout's texts and the
  // interface atlas's frames are done for it). Colours come from GlobalVariables::colors().
  virtual void themeChanged() {}
  virtual void animationStarts(Animation) {}
  virtual void animationEnded(Animation) {}
  // The window is now `size` points (at least the layout's 614 x 1024): a page that places nodes
  // of its own (lists) fits them to it; the layout's nodes are placed by the scene.
  virtual void layOut(engine::Size) {}
};
