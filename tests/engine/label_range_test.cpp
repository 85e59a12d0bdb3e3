// Where a range of a label's text lies, for highlighting it: bitmap-font labels (with a font made
// here, whose advances are known) and Pango labels (to the pixel: their box is rounded out to
// whole pixels, the lines are not), wrapped, aligned and right to left.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

const char* const kLatinFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

class LabelRangeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::testing::initHeadless();
    dir = new std::string(engine::testing::makeTempDir());
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(IMG_SavePNG(page, (*dir + "page.png").c_str()), 0);
    SDL_FreeSurface(page);
    // A 10, B 8, é 6 and the space 5 wide; lines 10 high.
    std::ofstream(*dir + "range.fnt") << "info face=\"range\" size=10\n"
                                         "common lineHeight=10 base=8 scaleW=8 scaleH=8 pages=1\n"
                                         "page id=0 file=\"page.png\"\n"
                                         "chars count=4\n"
                                         "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                                         "char id=66 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=8 page=0\n"
                                         "char id=233 x=0 y=0 width=5 height=8 xoffset=0 yoffset=1 xadvance=6 page=0\n"
                                         "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
  }
  static std::string* dir;
};
std::string* LabelRangeTest::dir = nullptr;

::testing::AssertionResult boxesNear(const std::vector<Rect>& actual, const std::vector<Rect>& expected,
                                     float tolerance) {
  auto near = [&](float a, float b) { return std::abs(a - b) <= tolerance; };
  bool same = actual.size() == expected.size();
  for (std::size_t i = 0; same && i < actual.size(); ++i) {
    same = near(actual[i].minX(), expected[i].minX()) && near(actual[i].minY(), expected[i].minY()) &&
           near(actual[i].size.width, expected[i].size.width) && near(actual[i].size.height, expected[i].size.height);
  }
  if (same) return ::testing::AssertionSuccess();
  auto print = [](const std::vector<Rect>& boxes) {
    std::string text;
    for (const Rect& b : boxes) {
      text += "(" + std::to_string(b.minX()) + ", " + std::to_string(b.minY()) + ", " + std::to_string(b.size.width) +
              " x " + std::to_string(b.size.height) + ") ";
    }
    return text;
  };
  return ::testing::AssertionFailure() << "got " << print(actual) << "expected " << print(expected);
}

TEST_F(LabelRangeTest, BitmapLabelBoxesFollowTheAdvancesLinesAndAlignment) {
  // "AB éA": A at byte 0, B 1, the space 2, é 3 and 4, A 5.
  const std::string text =
      "AB \xC3\xA9"
      "A";
  struct Case {
    float lineWidth;
    TextHAlignment align;
    std::size_t begin, end;
    std::vector<Rect> boxes;
  };
  const Case cases[] = {
      {0, TextHAlignment::LEFT, 0, 2, {Rect(0, 0, 18, 10)}},
      {0, TextHAlignment::LEFT, 3, 6, {Rect(23, 0, 16, 10)}},
      {0, TextHAlignment::LEFT, 1, 5, {Rect(10, 0, 19, 10)}},  // the space and é between
      {0, TextHAlignment::LEFT, 4, 6, {Rect(29, 0, 10, 10)}},  // from inside é: the characters begun in it
      {0, TextHAlignment::LEFT, 2, 2, {}},
      {0, TextHAlignment::LEFT, 6, 40, {}},
      // Wrapped after "AB": the space at the break is gone, the lines top down.
      {20, TextHAlignment::LEFT, 0, 6, {Rect(0, 10, 18, 10), Rect(0, 0, 16, 10)}},
      {20, TextHAlignment::CENTER, 3, 6, {Rect(2, 0, 16, 10)}},
      {20, TextHAlignment::RIGHT, 0, 1, {Rect(2, 10, 10, 10)}},
  };
  for (const Case& c : cases) {
    RefPtr<BitmapLabel> label(BitmapLabel::create(text, *dir + "range.fnt", c.lineWidth, c.align));
    EXPECT_TRUE(boxesNear(label->rangeBoxes({{c.begin, c.end}}), c.boxes, 0.001f))
        << c.begin << ".." << c.end << " in a line of " << c.lineWidth;
  }
  // Several ranges at once: their boxes in the ranges' order.
  RefPtr<BitmapLabel> label(BitmapLabel::create(text, *dir + "range.fnt"));
  EXPECT_TRUE(boxesNear(label->rangeBoxes({{3, 6}, {0, 1}}), {Rect(23, 0, 16, 10), Rect(0, 0, 10, 10)}, 0.001f));
}

TEST_F(LabelRangeTest, TrueTypeLabelBoxesCoverTheRangeOnEachLine) {
  auto width = [](const std::string& text) {
    return TrueTypeLabel::create(text, kLatinFont, 20)->getContentSize().width;
  };
  RefPtr<TrueTypeLabel> line(TrueTypeLabel::create("one cave two", kLatinFont, 20));
  const float height = line->getContentSize().height;
  EXPECT_TRUE(boxesNear(line->rangeBoxes({{4, 8}}), {Rect(width("one "), 0, width("cave"), height)}, 1));
  EXPECT_TRUE(line->rangeBoxes({{5, 5}}).empty());
  EXPECT_TRUE(boxesNear(line->rangeBoxes({{0, 3}, {4, 8}}),
                        {Rect(0, 0, width("one"), height), Rect(width("one "), 0, width("cave"), height)}, 1));
  EXPECT_TRUE(boxesNear(line->rangeBoxes({{9, 100}}), {Rect(width("one cave "), 0, width("two"), height)}, 1));

  // Wrapped before "two": a range over the break gives a box on each line, none past its end.
  RefPtr<TrueTypeLabel> wrapped(TrueTypeLabel::create("one cave two", kLatinFont, 20, Size(width("one cave") + 4, 0)));
  ASSERT_NEAR(wrapped->getContentSize().height, 2 * height, 1);
  const std::vector<Rect> boxes = wrapped->rangeBoxes({{4, 12}});
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NEAR(boxes[0].minX(), width("one "), 0.5f);
  EXPECT_NEAR(boxes[0].minY(), height, 1);
  EXPECT_LE(boxes[0].maxX(), width("one cave ") + 0.5f);
  EXPECT_TRUE(boxesNear({boxes[1]}, {Rect(0, 0, width("two"), height)}, 1));

  // Right to left: the first word lies on the right.
  RefPtr<TrueTypeLabel> arabic(TrueTypeLabel::create("\xD8\xA7\xD8\xA8 \xD8\xAA\xD8\xAB", kLatinFont, 30));
  const std::vector<Rect> first = arabic->rangeBoxes({{0, 4}}), second = arabic->rangeBoxes({{5, 9}});
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_GE(first[0].minX(), second[0].maxX());
  EXPECT_GT(second[0].size.width, 5);
}

}  // namespace
