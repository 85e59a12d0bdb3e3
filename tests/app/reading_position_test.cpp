// The stored reading position: written and read back through a real settings store, and every
// stored text that does not fit the surah read as its start.
#include <gtest/gtest.h>

#include <string>

#include "app/reading_position.h"
#include "engine/platform/settings_store.h"
#include "log_capture.h"

namespace {

TEST(ReadingPosition, RoundTripsThroughTheStore) {
  engine::SettingsStore store(":memory:");
  EXPECT_EQ(ReadingPosition::load(store, 110), ReadingPosition{});
  const ReadingPosition place{41, 123.5f, 43};
  place.save(store);
  EXPECT_EQ(store.getStringForKey("readingposition", ""), "42 123.5 44");
  EXPECT_EQ(ReadingPosition::load(store, 110), place);
  // The last ayah is in the surah.
  store.setStringForKey("readingposition", "110 0 110");
  EXPECT_EQ(ReadingPosition::load(store, 110), (ReadingPosition{109, 0, 109}));
}

TEST(ReadingPosition, WhatDoesNotFitTheSurahOpensAtItsStart) {
  engine::SettingsStore store(":memory:");
  for (const char* stored : {"111 0 1", "1 0 111", "500 0 500", "0 0 1", "-3 0 1", "3 -5 3", "3 nan 3", "3 inf 3",
                             "3 1e9 3", "3 10", "3 10 3 4", "3,10,3", "abc", " "}) {
    store.setStringForKey("readingposition", stored);
    EXPECT_EQ(ReadingPosition::load(store, 110), ReadingPosition{}) << '"' << stored << '"';
  }
  // A stored value of 1 MB is named in a line of a few hundred bytes.
  testsupport::LogCapture log;
  store.setStringForKey("readingposition", std::string(1 << 20, '7'));
  EXPECT_EQ(ReadingPosition::load(store, 110), ReadingPosition{});
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_LT(log.warnings[0].size(), 400u);
  EXPECT_NE(log.warnings[0].find("(1048576 bytes)"), std::string::npos) << log.warnings[0];
}

}  // namespace
