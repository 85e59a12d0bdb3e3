// Layout of one ayah on the real glyph atlas: where letters, marks and the number badge land,
// the special spacing rules, line wrap, colours under the tajweed switches, and relayout.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/arabic_sprite_pool.h"
#include "render/ayat_view.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class AyatViewTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    view = AyatView::create(style, spritePool);
    view->setWidth(614);
    view->scale = 1;
  }
  // The glyph sprites of the layout as the batch holds them, in the order they were placed.
  std::vector<Sprite*> glyphs() const {
    std::vector<Sprite*> sprites;
    for (Node* child : view->getGlyphBatch()->getChildren()) sprites.push_back(dynamic_cast<Sprite*>(child));
    return sprites;
  }
  void layout(NewAyat& ayah, float scale = 1) {
    restyle();
    view->scale = scale;
    view->setAyat(&ayah);
    view->generateAyatINA2(true);
  }
  RefPtr<AyatView> view;
};

#define EXPECT_AT(node, ex, ey)                                  \
  do {                                                           \
    EXPECT_FLOAT_EQ((node)->getPositionX(), float(ex)) << #node; \
    EXPECT_FLOAT_EQ((node)->getPositionY(), float(ey)) << #node; \
  } while (0)

TEST_F(AyatViewTest, OneShortWordAndItsBadgeAtEachScale) {
  const float w = glyphWidth(180) + glyphWidth(181);
  const float badgeWidth = frameSize("ayyah_number.png").width;
  for (float s : {1.0f, 2.0f}) {
    SCOPED_TRACE(s);
    auto ayah = makeAyah({{{180}, {181}}}, 7);
    layout(*ayah, s);
    const std::vector<Sprite*> sprites = glyphs();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_AT(sprites[0], 604, -20 * s);
    EXPECT_AT(sprites[1], 604 - glyphWidth(180) * s, -20 * s);
    EXPECT_EQ(sprites[0]->getAnchorPoint(), Vec2(1, 1));
    EXPECT_FLOAT_EQ(sprites[0]->getScale(), s);

    Sprite* badge = view->getNumberBadge();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getParent(), view.get());
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(1, 1));
    EXPECT_FLOAT_EQ(badge->getScale(), s);
    EXPECT_AT(badge, 604 - (w + 25) * s, -20 * s);
    ASSERT_GT(604 - (w + 25) * s - badgeWidth * s, 40);  // the badge fits on the line

    BitmapLabel* number = view->getNumberLabel();
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getParent(), badge);
    EXPECT_EQ(number->getString(), "7");
    EXPECT_AT(number, badge->getContentSize().width / 2, badge->getContentSize().height / 2);

    EXPECT_FLOAT_EQ(view->getHeight(), 150 * s);
    EXPECT_FLOAT_EQ(ayah->height, 150 * s);
    EXPECT_TRUE(ayah->generated);
  }
}

// Every ayah number of the longest surah fits the badge's middle disc (radius 23 of its 72 points)
// at every zoom; one and two digits keep their full size.
TEST_F(AyatViewTest, EveryAyahNumberFitsInsideTheBadge) {
  for (float s : {0.3f, 1.0f, 2.0f}) {
    for (int number = 1; number <= 286; ++number) {
      auto ayah = makeAyah({{{180}}}, number);
      layout(*ayah, s);
      const Size badge = view->getNumberBadge()->getContentSize();
      BitmapLabel* label = view->getNumberLabel();
      ASSERT_EQ(label->getString(), std::to_string(number));
      const Rect ink = label->getInkBounds();
      ASSERT_GT(ink.size.width, 0);
      for (float x : {ink.minX(), ink.maxX()}) {
        for (float y : {ink.minY(), ink.maxY()}) {
          // The corner in the badge's coordinates, around the badge's centre.
          const Vec2 corner = label->getPosition() + (Vec2(x, y) - Vec2(label->getContentSize().width / 2,
                                                                        label->getContentSize().height / 2)) *
                                                         label->getScale();
          const Vec2 fromCentre = corner - Vec2(badge.width / 2, badge.height / 2);
          ASSERT_LE(std::hypot(fromCentre.x, fromCentre.y), 23.f / 72.f * badge.width + 0.01f)
              << "ayah " << number << " at zoom " << s;
        }
      }
      if (number < 100) {
        EXPECT_FLOAT_EQ(label->getScale(), 1) << number;
      }
    }
  }
}

// A word long enough that the badge no longer fits after it, but short enough to stay on line 1.
TEST_F(AyatViewTest, BadgeThatDoesNotFitOpensANewLine) {
  const float badgeWidth = frameSize("ayyah_number.png").width;
  WordSpec word;
  float w = 0;
  // Keep a 45-unit margin for the word, and leave at most 40 units for word + 25 + badge.
  while (604 - (w + 25 + badgeWidth) > 40) {
    word.push_back({186});
    w += glyphWidth(186);
  }
  ASSERT_GE(604 - w - 5, 40);
  auto ayah = makeAyah({word}, 12);
  layout(*ayah);
  EXPECT_AT(glyphs().front(), 604, -20);
  EXPECT_AT(view->getNumberBadge(), 604, -150);
  EXPECT_TRUE(view->getNumberBadge()->isVisible());
  EXPECT_FLOAT_EQ(view->getHeight(), 280);

  // One letter fewer and the badge stays on the first line, 130 units less high.
  word.pop_back();
  auto shorter = makeAyah({word}, 12);
  layout(*shorter);
  EXPECT_FLOAT_EQ(view->getNumberBadge()->getPositionY(), -20);
  EXPECT_FLOAT_EQ(view->getHeight(), 150);
}

TEST_F(AyatViewTest, WordThatLeavesLessThan45UnitsMovesWholeToTheNextLine) {
  const float s = 1;
  // First word: one wide letter. Second: enough letters that less than 45 units would remain.
  WordSpec second;
  float secondWidth = 0;
  const float firstWidth = glyphWidth(131);
  const float lineEdge = 604 - (firstWidth + 15);
  while (lineEdge - secondWidth - 5 >= 40) {
    second.push_back({186});
    secondWidth += glyphWidth(186);
  }
  second.front().marks = {{230, 0, -4, 30}};
  auto ayah = makeAyah({{{131}}, second});
  layout(*ayah, s);
  const std::vector<Sprite*> sprites = glyphs();
  ASSERT_EQ(sprites.size(), 1 + second.size() + 1);
  EXPECT_AT(sprites[0], 604, -20);
  // Its right edge at the margin, 130 lower; the mark moved with its letter.
  EXPECT_AT(sprites[1], 604, -150);
  EXPECT_AT(sprites[2], 604 - 4, -150 + 30);
  EXPECT_AT(sprites[3], 604 - glyphWidth(186), -150);
  EXPECT_GE(view->getHeight(), 280);
  // Each word's box: across its letters, down the band of its own line that holds the ink.
  const std::vector<Rect> expectedBoxes = {Rect(604 - firstWidth, -20 - 104, firstWidth, 90),
                                           Rect(604 - secondWidth, -150 - 104, secondWidth, 90)};
  ASSERT_EQ(view->getWordBoxes().size(), 2u);
  for (std::size_t w = 0; w < 2; ++w) {
    const Rect& box = view->getWordBoxes()[w];
    EXPECT_NEAR(box.minX(), expectedBoxes[w].minX(), 0.01f) << w;
    EXPECT_NEAR(box.maxX(), expectedBoxes[w].maxX(), 0.01f) << w;
    EXPECT_NEAR(box.minY(), expectedBoxes[w].minY(), 0.01f) << w;
    EXPECT_NEAR(box.maxY(), expectedBoxes[w].maxY(), 0.01f) << w;
  }

  // Without the last letter the word stays on the first line.
  second.pop_back();
  auto fits = makeAyah({{{131}}, second});
  layout(*fits, s);
  EXPECT_AT(glyphs()[1], lineEdge, -20);
}

TEST_F(AyatViewTest, WordWiderThanALineStillStartsANewLineAndRunsPastTheMargin) {
  WordSpec word;
  float w = 0;
  while (w < 700) {
    word.push_back({131});
    w += glyphWidth(131);
  }
  auto ayah = makeAyah({word});
  layout(*ayah);
  const std::vector<Sprite*> sprites = glyphs();
  EXPECT_AT(sprites.front(), 604, -150);
  EXPECT_LT(sprites.back()->getPositionX() - glyphWidth(131), 0);
  // The badge cannot fit either: it opens a third line.
  EXPECT_AT(view->getNumberBadge(), 604, -280);
  EXPECT_FLOAT_EQ(view->getHeight(), 410);
}

// The pen after the first letter, and where the next word starts, for the special spacing rules.
TEST_F(AyatViewTest, SpecialSpacingRules) {
  addStandInGlyph(251, 12);
  addStandInGlyph(244, 10);
  struct Case {
    const char* name;
    LetterSpec first;
    int nextGlyph;    // 0: the first letter ends its word
    float penExtra;   // beyond the first letter's width, before the next letter
    float wordExtra;  // beyond the letters' widths, in the word's width
  };
  const Case cases[] = {
      {"176 with 251, then a letter", {176, 0, {{251}}}, 186, 10, 0},
      {"62 with 251, then a letter", {62, 0, {{251}}}, 186, 10, 0},
      {"176 with 251, then 164", {176, 0, {{251}}}, 164, 0, 0},
      {"176 with 251, last letter", {176, 0, {{251}}}, 0, 10, 0},
      {"186 with 251", {186, 0, {{251}}}, 186, 0, 0},
      {"175 with 244", {175, 0, {{244}}}, 186, 2, 0},
      {"176 with 244", {176, 0, {{244}}}, 186, 0, 0},
      {"additional mark 58", {186, 0, {{58}}}, 186, 20, 20},
      {"additional mark 72", {186, 0, {{72}}}, 186, 20, 20},
      {"no additional mark (230)", {186, 0, {{230}}}, 186, 0, 0},
  };
  for (float s : {1.0f, 2.0f}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(s));
      WordSpec word{c.first};
      if (c.nextGlyph) word.push_back({c.nextGlyph});
      auto ayah = makeAyah({word, {{186}}});
      layout(*ayah, s);
      const std::vector<Sprite*> sprites = glyphs();
      ASSERT_EQ(sprites.size(), word.size() + 2);  // letters, the first letter's mark, next word
      const float firstWidth = glyphWidth(c.first.glyph) * s;
      if (c.nextGlyph) {
        EXPECT_FLOAT_EQ(sprites[2]->getPositionX(), 604 - firstWidth - c.penExtra * s);
      }
      const float wordWidth = firstWidth + (c.nextGlyph ? glyphWidth(c.nextGlyph) * s : 0) + c.wordExtra * s;
      EXPECT_FLOAT_EQ(sprites.back()->getPositionX(), 604 - wordWidth - 15 * s);
      EXPECT_FLOAT_EQ(sprites.back()->getPositionY(), -20 * s);
    }
  }
}

TEST_F(AyatViewTest, MarksSitAtTheirOffsetsWithTheAnchorOfTheGlyphSet) {
  for (int mushafType : {1, 0}) {
    SCOPED_TRACE(mushafType);
    globals->settings.mushafType = mushafType;
    auto ayah = makeAyah({{{131}, {186, 0, {{230, 0, -6, 25}, {224, 0, 3, -8}}}}});
    layout(*ayah, 2);
    const std::vector<Sprite*> sprites = glyphs();
    ASSERT_EQ(sprites.size(), 4u);
    Sprite* letter = sprites[1];
    EXPECT_AT(letter, 604 - glyphWidth(131) * 2, -40);
    const Vec2 anchor = mushafType == 1 ? Vec2(0.5f, 0) : Vec2(0.5f, 0.5f);
    EXPECT_EQ(sprites[2]->getAnchorPoint(), anchor);
    EXPECT_EQ(sprites[3]->getAnchorPoint(), anchor);
    EXPECT_AT(sprites[2], letter->getPositionX() - 12, letter->getPositionY() + 50);
    EXPECT_AT(sprites[3], letter->getPositionX() + 6, letter->getPositionY() - 16);
    EXPECT_FLOAT_EQ(sprites[2]->getScale(), 2);
  }
}

TEST_F(AyatViewTest, ColoursFollowTajweedAndItsRuleSwitches) {
  const Color3B black{0, 0, 0}, madd246{0, 166, 81}, madd5{0, 174, 239}, qalqalah{46, 49, 146};
  // Letters of types 0, 1, 2, 8 and 9; the type-1 letter carries a mark of type 2.
  auto ayah = makeAyah({{{186, 0}, {186, 1, {{230, 2}}}, {186, 2}, {186, 8}, {186, 9}}});
  struct Case {
    const char* name;
    bool tajweed, madd5Switch;
    std::vector<Color3B> expected;  // in placing order: 0, 1, its mark, 2, 8, 9
  };
  const Case cases[] = {
      {"all on", true, true, {black, madd246, madd5, madd5, qalqalah, black}},
      {"madd5 off", true, false, {black, madd246, black, black, qalqalah, black}},
      {"tajweed off", false, true, {black, black, black, black, black, black}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    globals->settings.tajweed = c.tajweed;
    globals->settings.madd246 = globals->settings.qalqalah = true;
    globals->settings.madd5 = c.madd5Switch;
    layout(*ayah);
    const std::vector<Sprite*> sprites = glyphs();
    ASSERT_EQ(sprites.size(), c.expected.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
      EXPECT_EQ(sprites[i]->getColor(), c.expected[i]) << "glyph " << i;
    }
  }
}

TEST_F(AyatViewTest, NextLayoutReplacesTheGlyphsAndReusesTheOnesGivenBack) {
  auto first = makeAyah({{{183}, {184}}, {{185}}});
  layout(*first);
  const std::vector<Sprite*> before = glyphs();
  ASSERT_EQ(before.size(), 3u);

  // The second ayah uses 184 and 185 again (served by the sprites just given back) and a new 190.
  auto second = makeAyah({{{185}, {190}, {184}}}, 0);
  const long made = spritePool.spritesMade();
  layout(*second);
  const std::vector<Sprite*> after = glyphs();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[2]);
  EXPECT_EQ(after[2], before[1]);
  EXPECT_LE(spritePool.spritesMade() - made, 1);
  for (Sprite* sprite : after) EXPECT_EQ(sprite->getParent(), view->getGlyphBatch());
  EXPECT_EQ(before[0]->getParent(), nullptr);  // 183 left the screen
  EXPECT_EQ(view->getGlyphBatch()->getChildrenCount(), 3u);
  // Ayah number 0: no badge.
  EXPECT_FALSE(view->getNumberBadge()->isVisible());
  EXPECT_FLOAT_EQ(view->getHeight(), 150);
}

TEST_F(AyatViewTest, AllGlyphsOfARealAyahDrawInOneBatchOnTheAtlas) {
  auto ayah = makeAyah({{{186, 1, {{230}}}, {131}}, {{62, 0, {{251}}}, {164}}});
  addStandInGlyph(251, 12);
  layout(*ayah);
  Texture* atlas = TextureCache::getInstance()->getTextureForKey("res/glyphspacker.png");
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(view->getGlyphBatch()->getTexture(), atlas);
  EXPECT_EQ(view->getGlyphBatch()->getLocalZOrder(), 0);
  EXPECT_EQ(view->getNumberBadge()->getLocalZOrder(), 5);
  for (Sprite* sprite : glyphs()) EXPECT_EQ(sprite->getTexture(), atlas);
  EXPECT_EQ(glyphs().size(), 6u);
}

}  // namespace
