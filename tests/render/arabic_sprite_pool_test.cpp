// The glyph sprite pool: last in, first out per glyph, never across glyphs, no new sprite once
// every ayah of the surah has been laid out once, and a bound on the idle sprites it keeps.
#include <gtest/gtest.h>

#include <vector>

#include "quran/quran_generator.h"
#include "render/arabic_sprite_pool.h"
#include "render/ayat_and_translation_view.h"
#include "render/ayat_view.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class ArabicSpritePoolTest : public RenderTest {
 protected:
  ArabicSpritePool* pool = &spritePool;
};

TEST_F(ArabicSpritePoolTest, NewSpriteCarriesItsGlyphFrameAndId) {
  const long made = pool->spritesMade();
  Sprite* sprite = pool->createArabicSprite(207);
  EXPECT_EQ(pool->spritesMade(), made + 1);
  EXPECT_EQ(sprite->getParent(), nullptr);
  EXPECT_EQ(sprite->getSpriteFrameName(), "207.png");
  EXPECT_EQ(sprite->getContentSize().width, glyphWidth(207));
  auto* id = dynamic_cast<IntValue*>(sprite->getUserObject());
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->value, 207);
  // The pool's reference keeps it alive past the end of the frame.
  engine::testing::stepFrames(1);
  EXPECT_GE(sprite->referenceCount(), 1);
  pool->addToPool(sprite);
}

TEST_F(ArabicSpritePoolTest, ReuseIsLastInFirstOutAndKeepsTheLastLook) {
  Sprite* a = pool->createArabicSprite(188);
  Sprite* b = pool->createArabicSprite(188);
  Sprite* c = pool->createArabicSprite(188);
  c->setColor(Color3B{1, 2, 3});
  c->setAnchorPoint(Vec2(0.25f, 0.75f));
  c->setScale(1.5f);
  c->setPosition(11, -22);
  pool->addToPool(a);
  pool->addToPool(b);
  pool->addToPool(c);

  const long made = pool->spritesMade();
  Sprite* first = pool->createArabicSprite(188);
  EXPECT_EQ(first, c);
  EXPECT_EQ(first->getColor(), (Color3B{1, 2, 3}));
  EXPECT_EQ(first->getAnchorPoint(), Vec2(0.25f, 0.75f));
  EXPECT_FLOAT_EQ(first->getScale(), 1.5f);
  EXPECT_EQ(first->getPosition(), Vec2(11, -22));
  EXPECT_EQ(pool->createArabicSprite(188), b);
  EXPECT_EQ(pool->createArabicSprite(188), a);
  EXPECT_EQ(pool->spritesMade(), made);
  for (Sprite* s : {a, b, c}) pool->addToPool(s);
}

TEST_F(ArabicSpritePoolTest, NoReuseAcrossGlyphs) {
  Sprite* given = pool->createArabicSprite(189);
  pool->addToPool(given);
  // Drain 190's stack so that the next request has to make one.
  std::vector<Sprite*> idle;
  while (!pool->slots[190 - pool->firstGlyph].empty()) idle.push_back(pool->createArabicSprite(190));
  const long made = pool->spritesMade();
  Sprite* other = pool->createArabicSprite(190);
  EXPECT_NE(other, given);
  EXPECT_EQ(other->getSpriteFrameName(), "190.png");
  EXPECT_EQ(pool->spritesMade(), made + 1);
  EXPECT_EQ(pool->createArabicSprite(189), given);
  pool->addToPool(given);
  pool->addToPool(other);
  for (Sprite* s : idle) pool->addToPool(s);
}

TEST_F(ArabicSpritePoolTest, ViewDestroyedWhileShowingAnAyahGivesItsSpritesBack) {
  auto ayah = makeAyah({{{191}, {192}, {193, 0, {{231}}}}});
  std::vector<Sprite*> shown;
  {
    RefPtr<AyatView> view(AyatView::create(style, spritePool));
    view->setWidth(614);
    view->setAyat(ayah.get());
    view->generateAyatINA2(true);
    for (Node* child : view->getGlyphBatch()->getChildren()) shown.push_back(static_cast<Sprite*>(child));
    engine::testing::stepFrames(1);
  }
  engine::testing::stepFrames(1);
  ASSERT_EQ(shown.size(), 4u);
  const long made = pool->spritesMade();
  EXPECT_EQ(pool->createArabicSprite(231), shown[3]);
  EXPECT_EQ(pool->createArabicSprite(193), shown[2]);
  EXPECT_EQ(shown[0]->getParent(), nullptr);
  EXPECT_EQ(pool->spritesMade(), made);
  pool->addToPool(shown[2]);
  pool->addToPool(shown[3]);
}

// Five item views scroll over the whole surah twice, each time from the top with nothing on
// screen, like a reading list filled anew: the second pass makes no sprite at all.
TEST_F(ArabicSpritePoolTest, SecondPassOverTheSurahMakesNoSprite) {
  QuranGenerator generator(*globals);
  const SurahAyats ayats = generator.generateSurah(18);
  ASSERT_EQ(ayats.size(), 110u);
  std::vector<RefPtr<AyatView>> views;
  for (int i = 0; i < 5; ++i) {
    views.emplace_back(AyatView::create(style, spritePool));
    views.back()->setWidth(614);
  }
  auto pass = [&] {
    for (auto& view : views) view->removeFromView();
    for (size_t i = 0; i < ayats.size(); ++i) {
      AyatView* view = views[i % views.size()].get();
      view->setAyat(ayats[i].get());
      view->generateAyatINA2(true);
    }
  };
  pass();
  const long afterFirst = pool->spritesMade();
  pass();
  EXPECT_EQ(pool->spritesMade(), afterFirst);
  for (auto& view : views) view->removeFromView();
}

TEST_F(ArabicSpritePoolTest, KeepsAtMostItsBoundOfIdleSprites) {
  std::vector<Sprite*> taken;
  const long count = ArabicSpritePool::kMostIdle + 10 - pool->idleSprites();
  for (long i = 0; i < count; ++i) taken.push_back(pool->createArabicSprite(194));
  for (Sprite* s : taken) pool->addToPool(s);
  EXPECT_EQ(pool->idleSprites(), ArabicSpritePool::kMostIdle);
}

TEST_F(ArabicSpritePoolTest, AnItemPutAwayForReuseGivesItsGlyphSpritesBack) {
  auto ayah = makeAyah({{{191}, {192}}});
  RefPtr<AyatAndTranslationView> item(AyatAndTranslationView::create(style, spritePool));
  item->width = 614;
  item->setAyatAndTranslation(ayah.get(), "", "");
  item->invalidate();
  ASSERT_EQ(item->getAyatView()->getGlyphSprites().size(), 2u);
  const long idle = pool->idleSprites();
  item->removeFromListView();
  EXPECT_TRUE(item->getAyatView()->getGlyphSprites().empty());
  EXPECT_EQ(pool->idleSprites(), idle + 2);
}

}  // namespace
