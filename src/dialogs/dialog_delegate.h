#pragma once

// Listener of a dialog; both calls carry the type the opener chose.
class DialogDelegate {
 public:
  virtual ~DialogDelegate() = default;
  // The dialog has entered the scene.
  virtual void dialogShowed(int type) {}
  // The dialog has finished closing; button is 0 for a tap outside every button, else 1..4.
  virtual void dialogClosed(int type, int button) {}
};
