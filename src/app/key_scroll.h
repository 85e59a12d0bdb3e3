#pragma once
// The scrolling keys of a page's list: Up and Down a line, Page Up, Page Down and Space a screen,
// Home and End to either end. True when the key is one of them.
#include "engine/scene/input.h"
#include "engine/ui/list_view.h"
#include "widgets/qvx_list_view.h"

bool scrollByKey(engine::ui::ListView& list, engine::KeyCode key);
bool scrollByKey(QVX_ListView& list, engine::KeyCode key);
