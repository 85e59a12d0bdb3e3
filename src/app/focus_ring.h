#pragma once
// Keyboard focus over the controls in front: Tab and Shift+Tab move a ring over them in reading
// order (top to bottom, then left to right), Return or Space presses the one in the ring as a tap
// at its centre would, and Left and Right step a slider (a row holding a "Button_Min..." and a
// "Button_Plus..." button, as the zoom rows do). While a dialog is up only its buttons take focus,
// and Return with none in the ring answers its default button; while the download overlay is up
// only its Cancel button does; while the popup (a menu) or a panel open over the page (the bookmark
// list) shows, only its buttons do, and Up and Down step the ring as Shift+Tab and Tab do.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/input.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"

class DownloadOverlay;
class DialogUtils;
class QVX_ListView;

class FocusRing {
 public:
  // The controls are looked for under `pages`, the rows of `rowLists` take focus as well; the ring
  // is drawn on `layer`, above its dialogs. `popup` is a node shown over the pages at times (a
  // menu), or null.
  FocusRing(engine::Layer& layer, engine::Node& pages, DialogUtils& dialogs, const DownloadOverlay& overlay,
            std::vector<QVX_ListView*> rowLists, engine::Node* popup = nullptr);

  // True when the key was used; keys with Ctrl or Alt are left to the shortcuts.
  bool keyPressed(engine::KeyCode key, engine::KeyModifiers modifiers);
  // True for the " " that the Space key pressing a control also types: a field under the ring
  // does not get it.
  bool takeTypedSpace(const std::string& text);
  // A popup that shows with none of its controls in the ring gets its first one (after a key
  // opened it).
  void focusOpenedPopup();
  // Asked for the panel open over the page, if any, which then takes the ring as the popup does.
  std::function<engine::Node*()> openPanel;
  // The control in the ring, or null.
  engine::Node* focused() const { return focused_.get(); }
  // The ring itself (hidden while nothing is focused).
  engine::Node* ringNode() const { return ring_; }

 private:
  struct Stop {
    engine::Node* node = nullptr;  // what the ring goes round
    engine::Node* less = nullptr;  // a slider's step down and up; null for a control
    engine::Node* more = nullptr;
  };
  std::vector<Stop> stops() const;
  void collect(engine::Node* node, std::vector<Stop>& found) const;
  void moveFocus(int direction);
  void focus(const Stop& stop);
  void clear();
  // Keeps the ring round its control as the control moves; lets go of one that left the screen.
  void follow();
  const Stop* focusedStop(const std::vector<Stop>& all) const;
  // The popup while it shows, else the open panel, else null.
  engine::Node* shownPopup() const;

  engine::Node& pages_;
  DialogUtils& dialogs_;
  const DownloadOverlay& overlay_;
  std::vector<QVX_ListView*> rowLists_;
  engine::Node* popup_ = nullptr;  // lives as long as the ring
  engine::Node* ring_ = nullptr;   // a child of the layer
  engine::RefPtr<engine::Node> focused_;
  bool spacePressed_ = false;  // the last key was Space, and it pressed a control
};

// A tap at the centre of `node`: pressed and released at once.
void tapAtCentre(engine::Node& node);
