#pragma once
// The application icon for the desktop menu: a purple tile with a cream eight-pointed star and an
// open book, drawn as vectors so every size is sharp.
#include "frame.h"

namespace art {

// The icon `size` pixels square.
Frame appIcon(int size);

}  // namespace art
