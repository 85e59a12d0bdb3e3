// The screens of both themes on a dense screen (two pixels a point, the 2x images): every text
// reads at 4.5:1 or more (theme_screens.h); the references are the 1x ones.
#include "theme_screens.h"

namespace {

class DenseScreen : public ::testing::Environment {
 public:
  void SetUp() override { engine::testing::initHeadless(QR_TEST_RESOURCE_ROOT, engine::Size(1228, 2048)); }
};
const auto* const kDense = ::testing::AddGlobalTestEnvironment(new DenseScreen);

TEST_P(ThemeScreens, AreDrawnAtTwoPixelsAPoint) { EXPECT_EQ(engine::testing::captureFrame().scale, 2.0f); }

}  // namespace
