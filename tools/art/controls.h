#pragma once
// Buttons, switches, panels and bars: the frames that take touches or hold content.
#include <vector>

#include "frame.h"

namespace art {

// Choice buttons and the generic stretchable rounded panel (dialogs, toasts, dialog buttons).
Frame chosenChoiceButton();    // "button2.png"
Frame unchosenChoiceButton();  // "button3.png"
Frame listRowPanel();          // "kotak.png"
Frame switchFrame(bool on);    // "buttonOn.png" / "buttonOff.png"
Frame checkMark();             // "check.png"
Frame onDeviceMark();          // "on_device.png": a translation on the machine
Frame bookmarkMark();          // "bookmark_mark.png"
Frame loadingSpinner();        // "loading.png"

// Round push buttons of the player and the toolbars, with their pressed states.
std::vector<Frame> roundButtons();
// The large "read the surah" button and its pressed state.
std::vector<Frame> readButtons();

}  // namespace art
