#pragma once
// A fresh global state over its own settings file and strings files, with a chosen device language.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "state/global_variables.h"
#include "write_file.h"

class GlobalStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = engine::testing::makeTempDir();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(dir);
    files->setSearchPaths({""});
    files->setWritablePath(dir);
    const std::string head = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>yes</key><string>";
    testsupport::writeFile(dir + "string_ina.plist", head + "Ya</string></dict></plist>");
    testsupport::writeFile(dir + "string_en.plist", head + "Yes</string></dict></plist>");
  }
  void TearDown() override { stop(); }

  // One start of the app: a store opened on the settings file and the global state built over it.
  // `chosen` is a language given on the command line (OTHER: none).
  GlobalVariables& start(LanguageType device = LanguageType::ENGLISH, LanguageType chosen = LanguageType::OTHER) {
    stop();
    store = std::make_unique<engine::SettingsStore>(dir + "settings.db");
    strings = std::make_unique<i18n>();
    globals = std::make_unique<GlobalVariables>(
        *store, [device] { return device; }, *strings, [chosen] { return chosen; });
    return *globals;
  }
  void stop() {
    globals.reset();
    strings.reset();
    store.reset();
  }

  std::string dir;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<i18n> strings;
  std::unique_ptr<GlobalVariables> globals;
};
