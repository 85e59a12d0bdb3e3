#pragma once
// What the engine is told about this program: its name, window, data folder, design size and
// its own command-line options.
#include "engine/run/app_description.h"

// The option that points the translation downloads at another file server.
inline constexpr const char* kFileServerOption = "--file-server";
// The option that stores the base address of the recitation's per-ayah files.
inline constexpr const char* kRecitationServerOption = "--recitation-server";

const engine::AppInfo& appInfo();

// The app's page, where the rating prompt's "rate" leads (the build option QR_APP_PAGE_URL);
// empty when the build names none.
const char* appPageUrl();
