// The reading list's item over real surah data: the opening formula, the label fonts and sizes by
// setting, the places of the lines, the height with its minimum, and the selected background,
// also as drawn from its picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/run/director.h"
#include "engine/run/test_support.h"
#include "quran/quran_generator.h"
#include "render/ayat_and_translation_view.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

class AyatAndTranslationViewTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (HasFatalFailure()) return;
    globals->settings.translation = 27;
    item = AyatAndTranslationView::create(style, spritePool);
  }
  // Binds the item and lays it out as the list does.
  void show(NewAyat& ayah, float width = 614) {
    restyle();
    item->setAyatAndTranslation(&ayah, ayah.transliteration, ayah.translation);
    item->width = width;
    item->invalidate();
  }
  static float drawnHeight(Node* label) {
    if (auto* ttf = dynamic_cast<TrueTypeLabel*>(label)) return ttf->getContentSize().height * ttf->getScale();
    return label->getContentSize().height * label->getScale();
  }
  RefPtr<AyatAndTranslationView> item;
};

// The formula is marked as the glyph set marks the text: the Indonesian set's own picture for
// mushafType 1, the Madinah one otherwise.
TEST_F(AyatAndTranslationViewTest, OpeningFormulaAboveAyahOneExceptSurahsOneAndNine) {
  struct Case {
    int surah, ayah;
    bool formula;
  };
  for (const auto& [mushafType, frame] : {std::pair{1, "bismilah_ina.png"}, std::pair{0, "bismilah.png"}})
    for (const Case c : {Case{2, 1, true}, Case{18, 1, true}, Case{1, 1, false}, Case{9, 1, false}, Case{2, 2, false},
                         Case{18, 2, false}}) {
      SCOPED_TRACE(std::to_string(c.surah) + ":" + std::to_string(c.ayah) + " " + frame);
      globals->settings.mushafType = mushafType;
      const Size formula = frameSize(frame);
      auto ayah = makeAyah({{{186}, {131}}}, c.ayah, c.surah);
      ayah->transliteration = "bismi";
      ayah->translation = "In the name";
      show(*ayah);
      Sprite* bismillah = item->getBismillahSprite();
      EXPECT_EQ(bismillah->isVisible(), c.formula);
      const float arabic = item->getAyatView()->getHeight();
      const float lines =
          std::max(drawnHeight(item->getTranslationLabel()) + drawnHeight(item->getTransliterationLabel()) + 28, 80.0f);
      if (c.formula) {
        EXPECT_EQ(bismillah->getSpriteFrameName(), frame);
        EXPECT_EQ(bismillah->getPosition(), Vec2(307, 0));
        EXPECT_EQ(bismillah->getAnchorPoint(), Vec2(0.5f, 1));
        EXPECT_EQ(bismillah->getLocalZOrder(), 2);
        EXPECT_FLOAT_EQ(item->getAyatView()->getPositionY(), -(formula.height + 10));
        EXPECT_FLOAT_EQ(item->getHeight(), arabic + formula.height + 5 + lines);
      } else {
        EXPECT_FLOAT_EQ(item->getAyatView()->getPositionY(), -5);
        EXPECT_FLOAT_EQ(item->getHeight(), arabic + lines);
      }
      EXPECT_FLOAT_EQ(item->getAyatView()->getPositionX(), 0);
    }
}

// Put away for reuse, the item lets go of its record: a new generation of the surah frees it.
TEST_F(AyatAndTranslationViewTest, AnItemPutAwayPointsAtNoRecord) {
  auto ayah = makeAyah({{{186}, {131}}}, 2, 18);
  show(*ayah);
  ASSERT_EQ(item->getAyat(), ayah.get());
  item->removeFromListView();
  ayah.reset();
  EXPECT_EQ(item->getAyat(), nullptr);
  EXPECT_EQ(item->getAyatView()->getAyat(), nullptr);
  item->invalidate();  // laid out again without a record: nothing to read
}

TEST_F(AyatAndTranslationViewTest, LinesUnderTheArabicAtTheirScalesAndWidths) {
  QuranGenerator generator(*globals);
  const SurahAyats ayats = generator.generateSurah(18);
  ASSERT_GE(ayats.size(), 10u);
  NewAyat& ayah = *ayats[9];
  globals->settings.latinZoom = 0.8f;
  show(ayah);

  BitmapLabel* transliteration = item->getTransliterationLabel();
  BitmapLabel* translation = item->getTranslationLabel();
  EXPECT_TRUE(transliteration->isVisible());
  EXPECT_TRUE(translation->isVisible());
  EXPECT_FALSE(item->getTranslationTtfLabel()->isVisible());
  EXPECT_EQ(transliteration->getString(), ayah.transliteration);
  EXPECT_EQ(translation->getString(), ayah.translation);
  EXPECT_EQ(translation->getColor(), (Color3B{102, 102, 102}));
  EXPECT_EQ(transliteration->getColor(), (Color3B{0, 0, 0}));

  EXPECT_FLOAT_EQ(translation->getScale(), 0.8f / 1.1f);
  EXPECT_NEAR(translation->getLineWidth(), 574 * 1.1 / 0.8, 1e-3);
  EXPECT_NEAR(transliteration->getScale(), 0.8, 1e-6);
  EXPECT_NEAR(transliteration->getLineWidth(), 574 / 0.8, 1e-3);

  const float arabicBottom = item->getAyatView()->getPositionY() - item->getAyatView()->getHeight();
  EXPECT_EQ(transliteration->getPosition(), Vec2(20, arabicBottom));
  EXPECT_FLOAT_EQ(translation->getPositionX(), 20);
  EXPECT_FLOAT_EQ(translation->getPositionY(), arabicBottom - drawnHeight(transliteration) - 10);
  EXPECT_GT(drawnHeight(translation) + drawnHeight(transliteration) + 28, 80);  // a long ayah
  EXPECT_FLOAT_EQ(item->getHeight(),
                  item->getAyatView()->getHeight() + drawnHeight(translation) + drawnHeight(transliteration) + 28);

  // Without the transliteration the translation moves up under the Arabic block.
  globals->settings.showTransliteration = false;
  show(ayah);
  EXPECT_FALSE(transliteration->isVisible());
  EXPECT_FLOAT_EQ(translation->getPositionY(), arabicBottom - 6);
  EXPECT_FLOAT_EQ(item->getHeight(), item->getAyatView()->getHeight() + std::max(drawnHeight(translation) + 28, 80.0f));
}

TEST_F(AyatAndTranslationViewTest, ShortLinesStillAdd80AndNoLinesAddNothing) {
  auto ayah = makeAyah({{{186}}}, 3);
  ayah->transliteration = "a";
  ayah->translation = "b";
  globals->settings.latinZoom = 0.3f;
  show(*ayah);
  const float arabic = item->getAyatView()->getHeight();
  ASSERT_LT(drawnHeight(item->getTranslationLabel()) + drawnHeight(item->getTransliterationLabel()) + 28, 80);
  EXPECT_FLOAT_EQ(item->getHeight(), arabic + 80);

  globals->settings.showTranslation = false;
  globals->settings.showTransliteration = false;
  show(*ayah);
  EXPECT_FLOAT_EQ(item->getHeight(), arabic);
  EXPECT_FALSE(item->getTranslationLabel()->isVisible());
  EXPECT_FALSE(item->getTranslationTtfLabel()->isVisible());
  EXPECT_FALSE(item->getTransliterationLabel()->isVisible());
}

TEST_F(AyatAndTranslationViewTest, NonLatinTranslationShowsInTheTrueTypeLabel) {
  globals->settings.translation = 4;
  ASSERT_FALSE(globals->isLatinTranslation());
  globals->settings.latinZoom = 1.25f;
  auto ayah = makeAyah({{{186}}}, 3);
  ayah->translation = "\u0628\u0633\u0645 \u0627\u0644\u0644\u0647";
  show(*ayah);
  TrueTypeLabel* ttf = item->getTranslationTtfLabel();
  EXPECT_TRUE(ttf->isVisible());
  EXPECT_FALSE(item->getTranslationLabel()->isVisible());
  EXPECT_FLOAT_EQ(ttf->getFontSize(), 32 * 1.25f);
  EXPECT_EQ(ttf->getString(), ayah->translation);
  EXPECT_EQ(ttf->getColor(), (Color3B{102, 102, 102}));
  EXPECT_FLOAT_EQ(ttf->getPositionX(), 20);
  const float transliterationBottom =
      item->getTransliterationLabel()->getPositionY() - drawnHeight(item->getTransliterationLabel());
  EXPECT_FLOAT_EQ(ttf->getPositionY(), transliterationBottom - 10);
  EXPECT_GT(drawnHeight(ttf), 0);
}

TEST_F(AyatAndTranslationViewTest, SelectedAyahHasThePaleBackgroundAsTallAsTheItem) {
  auto ayah = makeAyah({{{186}, {131}}}, 5);
  item->selected = true;
  show(*ayah);
  Scale9Sprite* background = item->getBackground();
  EXPECT_TRUE(background->isVisible());
  EXPECT_EQ(background->getColor(), (Color3B{253, 255, 211}));
  EXPECT_EQ(background->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(background->getPreferredSize(), Size(614, item->getHeight()));

  item->selected = false;
  show(*ayah);
  EXPECT_FALSE(background->isVisible());
}

// Pixels of two frames further apart than rounding allows.
int farApart(const engine::testing::Frame& a, const engine::testing::Frame& b) {
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    auto far = [](int x, int y) { return std::abs(x - y) > 2; };
    count +=
        far(a.pixels[i].r, b.pixels[i].r) || far(a.pixels[i].g, b.pixels[i].g) || far(a.pixels[i].b, b.pixels[i].b);
  }
  return count;
}

// The panel is drawn directly the first frame after a change and from its picture after that:
// every frame looks the same, and the panel follows the selection and the item's height.
TEST_F(AyatAndTranslationViewTest, SelectedPanelAsDrawnFollowsSelectionAndHeight) {
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(ColorLayer::create(Color4B{255, 255, 255, 255}));
  scene->addChild(item.get());
  item->setPosition(0, 1000);
  Director::getInstance()->runWithScene(scene.get());
  auto shortAyah = makeAyah({{{186}}}, 5), longAyah = makeAyah({{{186}}, {{131}}, {{186}}, {{131}}}, 6);
  longAyah->translation = std::string(600, 'a') + " end";
  auto white = [](Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; };
  struct Case {
    const char* what;
    bool selected;
    NewAyat* ayah;
  };
  for (const Case& c : {Case{"selected", true, shortAyah.get()}, Case{"selected, taller", true, longAyah.get()},
                        Case{"not selected", false, shortAyah.get()}}) {
    SCOPED_TRACE(c.what);
    item->selected = c.selected;
    show(*c.ayah);
    const float nearBottom = 1000 - item->getHeight() + 4;  // inside the panel, under the text
    const engine::testing::Frame direct = engine::testing::captureFrame();
    const engine::testing::Frame recorded = engine::testing::captureFrame();
    const engine::testing::Frame kept = engine::testing::captureFrame();
    EXPECT_EQ(white(direct.at(600, nearBottom)), !c.selected);
    EXPECT_EQ(farApart(direct, recorded), 0);
    EXPECT_EQ(farApart(direct, kept), 0);
  }
}

TEST_F(AyatAndTranslationViewTest, TransliterationFontFollowsTheSettingAtTheNextLayout) {
  auto ayah = makeAyah({{{186}}}, 3);
  globals->settings.transliterationStyle = TransliterationStyle::Indonesian;
  show(*ayah);
  EXPECT_EQ(item->getTransliterationLabel()->getBMFontFilePath(), globals->latinTransBitmapFont);
  globals->settings.transliterationStyle = TransliterationStyle::English;
  show(*ayah);
  EXPECT_EQ(item->getTransliterationLabel()->getBMFontFilePath(), globals->latinBitmapFont);
}

}  // namespace
