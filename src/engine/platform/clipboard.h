#pragma once
// The clipboard: text the user copies out of the app. In a window it is the desktop's clipboard
// (through SDL, which needs the video subsystem started); headless runs and tests keep a
// clipboard of their own in the process, which the script command "clipboard FILE" writes out.
#include <string>

namespace engine {

class Clipboard {
 public:
  static Clipboard* getInstance();

  // The director switches to the desktop's clipboard when it opens a window. Starts in-process.
  void useDesktop(bool desktop) { desktop_ = desktop; }
  bool usesDesktop() const { return desktop_; }

  // Replaces the clipboard's content with UTF-8 text; false (with a log line) when the desktop
  // refuses it.
  bool setText(const std::string& text);
  // The clipboard's text; empty when it holds none.
  std::string text() const;

 private:
  bool desktop_ = false;
  std::string own_;
};

}  // namespace engine
