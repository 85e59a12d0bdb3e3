// The window's stored placement: what reads as one, and where a placement lands on the screens
// there are now.
#include "engine/run/window_placement.h"

#include <gtest/gtest.h>

namespace {

using engine::ScreenRect;
using engine::WindowPlacement;

TEST(WindowPlacement, ReadsWhatItWritesAndNothingElse) {
  struct Case {
    const char* text;
    bool valid;
  };
  // clang-format off
  const Case cases[] = {
      {"300,50,900,1000,0,0", true},
      {"-1920,-20,614,1024,1,1", true},   // on a screen left of the primary one
      {"300,50,900,1000,0", false},       // a field short
      {"300,50,900,1000,0,0,0", false},   // one too many
      {"300,50,0,1000,0,0", false},       // no width
      {"300,50,900,1000,2,0", false},     // a flag that is not 0 or 1
      {"300,50,900,1000,0,0x", false},    // trailing junk
      {" 300,50,900,1000,0,0", false},
      {"", false},
      {"99999999999,0,900,1000,0,0", false},  // out of range
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto parsed = WindowPlacement::parse(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->format(), c.text);
    }
  }
  const auto p = WindowPlacement::parse("-1920,-20,614,1024,1,0");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->frame.x, -1920);
  EXPECT_EQ(p->frame.h, 1024);
  EXPECT_TRUE(p->maximised);
  EXPECT_FALSE(p->fullScreen);
}

TEST(WindowPlacement, StaysWhereAScreenShowsItElseOpensCentredOnThePrimaryOne) {
  const std::vector<ScreenRect> twoScreens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    ScreenRect stored, expected;
  };
  // clang-format off
  const Case cases[] = {
      {"on the primary screen",       {300, 50, 900, 1000},   {300, 50, 900, 1000}},
      {"on the second screen",        {2000, 10, 800, 900},   {2000, 10, 800, 900}},
      {"mostly off, a corner shows",  {1800, 1000, 614, 1024}, {1800, 1000, 614, 1024}},
      {"a screen that is gone",       {4000, 0, 614, 1024},   {653, 28, 614, 1024}},
      {"a sliver only",               {1900, -1000, 614, 1024}, {653, 28, 614, 1024}},
      {"larger than its screen",      {2000, 0, 1600, 1400},  {2000, 0, 1280, 1024}},
  };
  // clang-format on
  for (const Case& c : cases) {
    WindowPlacement p;
    p.frame = c.stored;
    const ScreenRect f = p.fittedTo(twoScreens).frame;
    EXPECT_EQ(f.x, c.expected.x) << c.what;
    EXPECT_EQ(f.y, c.expected.y) << c.what;
    EXPECT_EQ(f.w, c.expected.w) << c.what;
    EXPECT_EQ(f.h, c.expected.h) << c.what;
  }
  WindowPlacement p;
  p.frame = {4000, 0, 614, 1024};
  EXPECT_EQ(p.fittedTo({}).frame.x, 4000) << "no screens known: left as it is";
}

}  // namespace
