// On an output of two pixels per design point (1228 x 2048 for the 614 x 1024 design) the frame
// layer draws with the 2x atlases and bitmap fonts: the reading list keeps its layout and its
// text is as sharp, in output pixels, as at 1x. Against a reference checked by eye (renew it
// with QR_UPDATE_REFERENCE=1 and look at it before committing).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "first_ayahs.h"
#include "render_fixture.h"
#include "screenshot_compare.h"

using namespace engine;
using namespace render_testing;

namespace {

std::string referencePath(const std::string& name) { return QR_TEST_REFERENCE_DIR "/" + name + ".png"; }

// The average width in pixels of the edges of black ink on a light ground inside a box of design
// points (from the top left) of an image of `scale` pixels per point: the mean length of the runs
// of part-covered pixels along rows and columns. Soft (upscaled) edges make longer runs.
double meanEdgeWidth(const std::vector<Color4B>& pixels, int width, int scale, int left, int top, int right,
                     int bottom) {
  auto partial = [&](int x, int y) {
    const Color4B& c = pixels[static_cast<size_t>(y) * width + x];
    const int darkness = 255 - (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    return darkness > 25 && darkness < 230;
  };
  long runs = 0, runPixels = 0;
  auto scan = [&](int count, auto at) {
    bool inRun = false;
    for (int i = 0; i < count; ++i) {
      const bool p = at(i);
      runs += p && !inRun;
      runPixels += p;
      inRun = p;
    }
  };
  for (int y = top * scale; y < bottom * scale; ++y)
    scan((right - left) * scale, [&](int i) { return partial(left * scale + i, y); });
  for (int x = left * scale; x < right * scale; ++x)
    scan((bottom - top) * scale, [&](int i) { return partial(x, top * scale + i); });
  return runs > 0 ? static_cast<double>(runPixels) / runs : 0;
}

class DenseScreenTest : public RenderTest {
 protected:
  static void SetUpTestSuite() { engine::testing::initHeadless(QR_TEST_RESOURCE_ROOT, Size(1228, 2048)); }
};

TEST_F(DenseScreenTest, ReadingListAtTwiceIsAsSharpAsAtOnce) {
  ASSERT_EQ(FileUtils::getInstance()->getResourceScale(), 2);
  QuranGenerator generator(*globals);
  FirstAyahs data(generator.generateSurah(18), 4, style, spritePool);
  RefPtr<QVX_ListView> list(showReadingList(data));
  const engine::testing::Frame frame = engine::testing::captureFrame();
  ASSERT_EQ(frame.width, 1228);
  ASSERT_EQ(frame.height, 2048);

  // The first words of ayah 1 (black ink, drawn from the glyph atlas), against the same list at 1x.
  std::vector<Color4B> once;
  int onceWidth = 0, onceHeight = 0;
  ASSERT_TRUE(screenshot_compare::loadPng(referencePath("reading_list_18_from_1"), once, onceWidth, onceHeight));
  const double edgeAtOnce = meanEdgeWidth(once, onceWidth, 1, 425, 385, 605, 485);
  const double edgeAtTwice = meanEdgeWidth(frame.pixels, frame.width, 2, 425, 385, 605, 485);
  std::printf("edge width of the Arabic: %.2f px at 1x, %.2f px at 2x\n", edgeAtOnce, edgeAtTwice);
  EXPECT_GT(edgeAtOnce, 0);
  EXPECT_LE(edgeAtTwice, edgeAtOnce * 1.2) << "the 2x text is softer than the 1x text";

  screenshot_compare::expectFrameLooksLike(referencePath("reading_list_18_from_1@2x"), QR_TEST_OUTPUT_DIR,
                                           "reading_list_18_from_1@2x");
  list->removeFromParent();
  engine::testing::stepFrames(1);
}

}  // namespace
