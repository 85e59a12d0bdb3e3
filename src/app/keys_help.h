#pragma once
// The list of keys, in the interface's language, as a dialog with one button that closes it (F1).
#include "engine/scene/layer.h"

struct AppContext;

// Shows the list unless a dialog is already up.
void showKeysHelp(const AppContext& app, engine::Layer& layer);
