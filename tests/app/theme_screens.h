#pragma once
// Every page, dialog, toast and overlay in both themes, as the tests of one output scale: at 1x
// the night theme's screens against references checked by eye (tests/app/reference/night_*.png,
// tolerance as in screens_test), and at every scale in both themes the contrast of every text on
// the capture. A text's contrast is measured where it
// is drawn: in the box of each visible label, the most common colour is its background and the
// pixel that differs most from it is its ink; the ratio of their relative luminances (sRGB) must
// be at least 4.5:1. Texts under a dialog's or the overlay's dim are not counted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "app/download_overlay.h"
#include "app/reader_tools.h"
#include "app/reading_page.h"
#include "app_fixture.h"
#include "contrast_ratio.h"
#include "dialogs/dialog_utils.h"
#include "engine/scene/label_truetype.h"
#include "screenshot_compare.h"
#include "state/global_variables.h"
#include "widgets/qvx_list_view.h"

namespace {

struct Label {
  engine::Node* node;
  std::string text;
};

std::string textOf(engine::Node* node) {
  if (auto* label = dynamic_cast<engine::BitmapLabel*>(node)) return label->getString();
  if (auto* label = dynamic_cast<engine::TrueTypeLabel*>(node)) return label->getString();
  return "";
}

// The labels shown below `node`: visible with their parents, not transparent, with some text.
void collectLabels(engine::Node* node, std::vector<Label>& labels) {
  if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
  const std::string text = textOf(node);
  if (text.find_first_not_of(" \n") != std::string::npos) labels.push_back({node, text});
  for (engine::Node* child : node->getChildren()) collectLabels(child, labels);
}

// The box a node's content covers, in world points.
engine::Rect worldBox(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(size.width, 0), engine::Vec2(0, size.height),
                              engine::Vec2(size.width, size.height)}) {
    const engine::Vec2 p = node->convertToWorldSpace(corner);
    minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool inside(const engine::Rect& box, const engine::Rect& area) {
  return box.minX() >= area.minX() && box.maxX() <= area.maxX() && box.minY() >= area.minY() &&
         box.maxY() <= area.maxY();
}

// The area of the list a label lies in, in world points; the window when it is in none.
engine::Rect shownArea(engine::Node* node, engine::Size window) {
  for (engine::Node* n = node; n; n = n->getParent()) {
    if (auto* list = dynamic_cast<QVX_ListView*>(n)) {
      const engine::Rect clip = list->getClippingRegion();
      const engine::Vec2 a = list->convertToWorldSpace(clip.origin);
      return engine::Rect(a.x, a.y, clip.size.width, clip.size.height);
    }
  }
  return engine::Rect(0, 0, window.width, window.height);
}

class ThemeScreens : public AppFixture, public ::testing::WithParamInterface<Theme> {
 protected:
  // Switches the theme on the settings page (when it is not the one asked for) and comes back to
  // the reading page.
  void SetUp() override {
    AppFixture::SetUp();
    openSettings();
    if (GetParam() == Theme::Night) tap("Panel_2/Image_Theme/Button_Theme");
    ASSERT_EQ(app().globals.settings.theme, GetParam());
    back();
    waitForAnimations();
  }

  void press(engine::KeyCode key) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(key, {});
    engine::testing::stepFrames(1);
    dispatcher->keyReleased(key, {});
    engine::testing::stepFrames(1);
  }

  // The frame drawn now: every text in it reads, and by night it looks like its reference.
  void expectScreen(const std::string& name) {
    const engine::testing::Frame frame = engine::testing::captureFrame();
    expectTextsRead(frame, name);
    if (GetParam() != Theme::Night || frame.scale != 1) return;
    screenshot_compare::expectPixelsLookLike(frame.pixels, frame.width, frame.height,
                                             QR_TEST_SOURCE_DIR "/reference/night_" + name + ".png", QR_TEST_OUTPUT_DIR,
                                             "night_" + name, screenshot_compare::Tolerance{24, 0.005});
  }

  void expectTextsRead(const engine::testing::Frame& frame, const std::string& name) {
    // Under a dialog or the overlay only their own texts count.
    engine::Node* front = scene->getParent();
    if (app().dialogs.isDialogOpen()) front = app().dialogs.getCurrentDialog();
    if (scene->overlay().isShown()) front = scene->overlay().getLayer();
    std::vector<Label> labels;
    collectLabels(front, labels);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    int measured = 0;
    double lowest = 100;
    std::string lowestText;
    for (const Label& label : labels) {
      const engine::Rect box = worldBox(label.node);
      if (box.size.width < 2 || box.size.height < 2 || !inside(box, shownArea(label.node, window))) continue;
      const int x0 = static_cast<int>(std::ceil(box.minX() * frame.scale));
      const int x1 = static_cast<int>(std::floor(box.maxX() * frame.scale));
      const int y0 = static_cast<int>(std::ceil((window.height - box.maxY()) * frame.scale));
      const int y1 = static_cast<int>(std::floor((window.height - box.minY()) * frame.scale));
      std::map<uint32_t, int> counts;
      for (int y = std::max(y0, 0); y < std::min(y1, frame.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, frame.width); ++x) {
          const engine::Color4B c = frame.pixels[static_cast<size_t>(y) * frame.width + x];
          ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
        }
      }
      if (counts.empty()) continue;
      const uint32_t common = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                return a.second < b.second;
                              })->first;
      const engine::Color4B background{uint8_t(common >> 16), uint8_t(common >> 8), uint8_t(common), 255};
      double best = 1;
      for (const auto& [rgb, count] : counts) {
        best =
            std::max(best, testsupport::contrastRatio(
                               background, engine::Color4B{uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255}));
      }
      EXPECT_GE(best, 4.5) << name << ": \"" << label.text.substr(0, 40) << "\" on (" << int(background.r) << ", "
                           << int(background.g) << ", " << int(background.b) << ")";
      ++measured;
      if (best < lowest) lowest = best, lowestText = label.text.substr(0, 30);
    }
    std::printf("contrast %s %dx %s: %d texts, the lowest %.1f:1 (\"%s\")\n",
                GetParam() == Theme::Night ? "night" : "day", int(frame.scale), name.c_str(), measured, lowest,
                lowestText.c_str());
    EXPECT_GT(measured, 0) << name << ": no text measured";
    if (::testing::Test::HasFailure()) {
      const std::string path = std::string(QR_TEST_OUTPUT_DIR "/") + (GetParam() == Theme::Night ? "night_" : "day_") +
                               name + "@" + std::to_string(int(frame.scale)) + "x.measured.png";
      screenshot_compare::savePng(frame.pixels, frame.width, frame.height, path);
      ADD_FAILURE() << "the capture measured: " << path;
    }
  }
};

TEST_P(ThemeScreens, ReadingPage) { expectScreen("reading"); }

TEST_P(ThemeScreens, RecitationPanel) {
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  expectScreen("recitation");
}

TEST_P(ThemeScreens, SettingsPanel) {
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  expectScreen("settings");
}

TEST_P(ThemeScreens, TranslationChooser) {
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  expectScreen("chooser");
}

TEST_P(ThemeScreens, DownloadQuestion) {
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  tapAt(engine::Vec2(307, 687));  // the second row, a translation not on the machine
  waitSeconds(0.5f);
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  expectScreen("download_question");
}

TEST_P(ThemeScreens, DownloadOverlay) {
  scene->overlay().show([] {});
  scene->overlay().setStatus(app().strings.getString("loading"));
  waitSeconds(0.2f);
  expectScreen("download_overlay");
  scene->overlay().hide();
}

TEST_P(ThemeScreens, VirtuesPageAndExitQuestion) {
  back();
  waitForAnimations();
  expectScreen("virtues");
  back();
  waitSeconds(0.6f);
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  expectScreen("exit_question");
}

TEST_P(ThemeScreens, ReaderToolsAndToast) {
  scene->reading().tools().toggleBookmark(1);
  scene->reading().tools().toggleBookmark(10);
  scene->reading().tools().toggleBookmarkList();
  waitSeconds(0.2f);
  expectScreen("bookmarks");
  scene->reading().tools().toggleBookmarkList();
  scene->reading().tools().openGoTo();
  waitSeconds(0.2f);
  expectScreen("goto");
  back();  // the empty field closes
  scene->reading().tools().copyAyah(1, false);
  waitSeconds(0.5f);  // the toast has risen
  expectScreen("toast");
}

TEST_P(ThemeScreens, AyahMenu) {
  scene->reading().tools().openMenu(1, engine::Vec2(150, 700));
  waitSeconds(0.2f);
  ASSERT_TRUE(scene->reading().tools().menuOpen());
  expectScreen("ayah_menu");
}

TEST_P(ThemeScreens, KeysHelp) {
  press(engine::KeyCode::F1);
  waitSeconds(0.5f);
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  expectScreen("keys_help");
}

INSTANTIATE_TEST_SUITE_P(BothThemes, ThemeScreens, ::testing::Values(Theme::Day, Theme::Night),
                         [](const auto& info) { return info.param == Theme::Night ? "Night" : "Day"; });

}  // namespace
