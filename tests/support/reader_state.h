#pragma once
// The reader's settings, tables and interface strings as the app makes them at start, over the
// settings store of the writable directory and the device's language: for the tests and
// benchmarks of a part that needs them without the whole app. Make it after the engine's files
// are set up (the strings are read from the resources).
#include "engine/platform/settings_store.h"
#include "state/device_language.h"
#include "state/global_variables.h"
#include "state/i18n.h"

namespace testsupport {

struct ReaderState {
  ReaderState() : globals(*engine::SettingsStore::getInstance(), currentDeviceLanguage, strings) {}
  ReaderState(const ReaderState&) = delete;
  ReaderState& operator=(const ReaderState&) = delete;

  i18n strings;
  GlobalVariables globals;
};

}  // namespace testsupport
