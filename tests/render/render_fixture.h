#pragma once
// A headless engine over the generated resources, with the glyph and interface atlases loaded, the
// reader's settings made afresh for every test, and small builders for hand-made ayahs.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "quran/new_ayat.h"
#include "reader_state.h"
#include "render/arabic_sprite_pool.h"
#include "render/ayah_style.h"

namespace render_testing {

inline bool resourcesPresent() {
  const std::string root = QR_TEST_RESOURCE_ROOT "/";
  for (const char* file : {"res/glyphspacker.plist", "res/ui.plist", "res/mongol.fnt", "fonts/arial.fnt",
                           "fonts/arialTrans.fnt", "chapsInaNew/18.res"}) {
    if (!std::filesystem::exists(root + file)) return false;
  }
  return true;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resourcesPresent()) << "the generated resources under " QR_TEST_RESOURCE_ROOT
                                       " are incomplete; build the resource targets first";
    engine::testing::initHeadless(QR_TEST_RESOURCE_ROOT);
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName("ayyah_number.png")) {
      ASSERT_TRUE(frames->addSpriteFramesWithFile("res/ui.plist"));
    }
    if (!frames->getSpriteFrameByName("175.png")) {
      ASSERT_TRUE(frames->addSpriteFramesWithFile("res/glyphspacker.plist"));
    }
    state = std::make_unique<testsupport::ReaderState>();
    globals = &state->globals;
    restyle();
  }
  // The views' style brought up to date with the test's settings (after the test changed them).
  void restyle() { style = ayahStyleOf(*globals); }

  // Content width of a glyph's atlas frame.
  static float glyphWidth(int glyph) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(std::to_string(glyph) + ".png");
    EXPECT_NE(frame, nullptr) << "no frame for glyph " << glyph;
    return frame ? frame->getContentSize().width : 0;
  }
  static engine::Size frameSize(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    EXPECT_NE(frame, nullptr) << "no frame " << name;
    return frame ? frame->getContentSize() : engine::Size();
  }

  // The sprites that autoreleased views still hold go back to the pool before it goes.
  ~RenderTest() override { engine::AutoreleasePool::drain(); }

  std::unique_ptr<testsupport::ReaderState> state;
  GlobalVariables* globals = nullptr;  // the test's settings and tables
  ArabicSpritePool spritePool;         // the views of a test take their glyph sprites from it
  AyahStyle style;                     // the views of a test draw in it
};

// --- hand-made ayahs --------------------------------------------------------------------------

struct MarkSpec {
  int glyph, type = 0, offsetX = 0, offsetY = 0;
};
struct LetterSpec {
  int glyph, type = 0;
  std::vector<MarkSpec> marks = {};
};
using WordSpec = std::vector<LetterSpec>;

inline std::unique_ptr<NewAyat> makeAyah(std::initializer_list<WordSpec> words, int ayahNumber = 7,
                                         int surahNumber = 18) {
  auto ayah = std::make_unique<NewAyat>();
  ayah->surahNumber = surahNumber;
  ayah->ayahNumber = ayahNumber;
  for (const WordSpec& wordSpec : words) {
    auto word = std::make_unique<NewWords>();
    for (const LetterSpec& letterSpec : wordSpec) {
      auto letter = std::make_unique<NewHuruf>();
      letter->glyph = letterSpec.glyph;
      letter->tajweedType = letterSpec.type;
      for (const MarkSpec& markSpec : letterSpec.marks) {
        auto mark = std::make_unique<NewTandaBaca>();
        mark->glyph = markSpec.glyph;
        mark->tajweedType = markSpec.type;
        mark->offsetX = markSpec.offsetX;
        mark->offsetY = markSpec.offsetY;
        letter->tandaBaca.push_back(std::move(mark));
      }
      word->huruf.push_back(std::move(letter));
    }
    ayah->words.push_back(std::move(word));
  }
  return ayah;
}

// Registers frames "<id>.png" for glyph ids the generated atlas does not use, cut from the glyph
// atlas texture (so they batch with the real glyphs), each with the given content width.
inline void addStandInGlyph(int glyph, float contentWidth) {
  auto* frames = engine::SpriteFrameCache::getInstance();
  const std::string name = std::to_string(glyph) + ".png";
  if (frames->getSpriteFrameByName(name)) return;
  engine::SpriteFrame* model = frames->getSpriteFrameByName("175.png");
  ASSERT_NE(model, nullptr);
  frames->addSpriteFrame(
      engine::SpriteFrame::create(model->getTexture(), model->getPixelRect(), model->getOffset(),
                                  engine::Size(contentWidth, model->getContentSize().height), model->getPixelScale()),
      name);
}

}  // namespace render_testing
