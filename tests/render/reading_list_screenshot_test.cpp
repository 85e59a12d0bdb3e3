// Surah 18, ayahs 1 to 4, in a reading list of 614 x 820 with the default settings, drawn headless
// and compared with reference images checked by eye. On a mismatch the drawn image and a diff
// image (differing pixels in red) are written next to the test binary.
//
// Tolerance: a pixel differs when one of its channels is off by more than 24; the images match
// while at most 0.01 % of the pixels (63) differ. The software renderer draws the same frame
// byte for byte, so this only absorbs faint edge changes in how the generated fonts and atlases
// are rasterised. Tajweed colouring switched off, for comparison, changes 0.46 % of the first
// image and 0.04 % of the second; the other glyph set's mark anchors change 1 %.
//
// To renew the references after an intended change of the look, run the test with
// QR_UPDATE_REFERENCE=1 and look at the new images before committing them.
#include <gtest/gtest.h>

#include <string>

#include "first_ayahs.h"
#include "render_fixture.h"
#include "screenshot_compare.h"

using namespace engine;
using namespace render_testing;

namespace {

const int kChannelTolerance = 24;
const double kMaxDifferingShare = 0.0001;
// Reference images live beside the sources; drawn and diff images go next to the test binary.
std::string referencePath(const std::string& name) { return QR_TEST_REFERENCE_DIR "/" + name + ".png"; }

// Compares the frame drawn now with the reference image `name`.
void expectLooksLikeReference(const std::string& name) {
  screenshot_compare::expectFrameLooksLike(referencePath(name), QR_TEST_OUTPUT_DIR, name,
                                           screenshot_compare::Tolerance{kChannelTolerance, kMaxDifferingShare});
}

class ReadingListScreenshotTest : public RenderTest {};

// The list shows about two of these ayahs at a time: one image from the top, one of the end.
TEST_F(ReadingListScreenshotTest, Surah18AyahsOneToFour) {
  QuranGenerator generator(*globals);
  FirstAyahs data(generator.generateSurah(18), 4, style, spritePool);
  ASSERT_GE(data.ayats.size(), 4u);

  RefPtr<QVX_ListView> list(showReadingList(data));
  ASSERT_EQ(list->getActiveItems().front()->index, 0);
  expectLooksLikeReference("reading_list_18_from_1");

  // Slow drags up to the end: ayah 4, the last, springs back onto the bottom edge.
  EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
  for (int drag = 0; drag < 3; ++drag) {
    touches->touchBegan(0, Vec2(300, 100));
    for (int step = 1; step <= 70; ++step) {
      engine::testing::stepFrames(1);
      touches->touchMoved(0, Vec2(300, 100 + 10 * step));
    }
    touches->touchEnded(0, Vec2(300, 800));
    engine::testing::stepFrames(30);
  }
  const auto& last = list->getActiveItems().back();
  ASSERT_EQ(last->index, 3);
  ASSERT_FLOAT_EQ(last->getPositionY() - last->getHeight(), 0);
  expectLooksLikeReference("reading_list_18_to_4");

  list->removeFromParent();
  engine::testing::stepFrames(1);
}

}  // namespace
