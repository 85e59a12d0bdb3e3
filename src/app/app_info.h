#pragma once
// What the engine is told about this program: its name, window, data folder, design size and
// its own command-line options.
#include "engine/run/app_info.h"

// The option that points the translation downloads at another file server.
inline constexpr const char* kFileServerOption = "--file-server";

const engine::AppInfo& appInfo();
