#pragma once
// The colours of the day and the night theme: the reading page (the page the text lies on, the
// selected ayah's panel, the text, each tajweed rule) and the interface around it (texts on
// panels and the page, dialogs, toasts, list rows). Every page and dialog takes its colours from
// here (GlobalVariables::colors(), the AyahStyle the views are given), and the interface atlas
// of the theme (`atlas`) holds the same frames drawn in its palette.
//
// Night colours were chosen so that every text reads on the night page's lightest part, the
// selected ayah's panel, at 5:1 or more (above the 4.5:1 that body text needs, for the soft edges
// of small letters and the page's gradient). Each tajweed rule keeps its day hue and chroma (in
// OKLCH), so a reader knows the rule by its colour in both themes; where the day colour falls
// short of 5:1 its lightness is raised, in steps of 0.005, until it reaches it, giving up chroma
// only where the colour would leave sRGB. The day colours that already reach it stay as they are.
#include <array>

#include "engine/base/types.h"

// The stored values of the "theme" setting.
enum class Theme { Day = 0, Night = 1 };

// A stretchable frame of the interface atlas, the tint its pixels are multiplied by, and the
// colour of what is written on it. "kotak.png" is white in both atlases, so on it the tint is the
// colour shown.
struct Surface {
  const char* frame;
  engine::Color3B tint;
  engine::Color3B text;
};

struct ThemeColors {
  const char* atlas;  // the interface atlas drawn in the theme's palette

  // The reading page.
  engine::Color3B pageTop, pageBottom;  // the page's background gradient
  engine::Color3B selectedAyah;         // the selected ayah's panel ("kotak.png" tinted)
  engine::Color3B arabic;               // letters of no tajweed rule, or with tajweed off
  engine::Color3B transliteration;
  engine::Color3B translation;
  std::array<engine::Color3B, 9> tajweed;  // by tajweed type 1..8; type 0 is `arabic`
  engine::Color3B searchMatch;             // behind the words a search found
  engine::Color3B rangeMark;               // the bar beside the ayahs a recitation repeats

  // The interface. Texts on the panels and cards of the atlas and on the page:
  engine::Color3B accent;     // titles, captions, values (the dialogs' purple by day)
  engine::Color3B onAccent;   // captions on the purple of headers and pills
  engine::Color3B ink;        // the settings' row labels, the virtues text
  engine::Color3B softInk;    // secondary lines of the layout
  engine::Color3B text;       // typed text and list rows
  engine::Color3B secondary;  // a message under a title, an empty list's line
  engine::Color3B hint;       // a field's hint while it is empty
  engine::Color3B page;       // full-window panels without art (the chooser)
  // The chooser's rows ("kotak.png"): the translation in use, and the others.
  Surface markedRow, plainRow;
  Surface strongButton;      // the default answer of a dialog
  Surface softButton;        // the other answers, Cancel, toasts
  engine::Color4B backdrop;  // the dim behind dialogs and the download overlay
};

const ThemeColors& themeColors(Theme theme);
