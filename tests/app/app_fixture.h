#pragma once
// Runs the real app in-process on the headless engine: launch, wait for the opening, tap layout
// nodes, press the back key and step the virtual clock. Every test starts as a new process would:
// its own writable folder and settings, a fresh app context; at its end every object it made is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/app_delegate.h"
#include "app/download_overlay.h"
#include "app/exit_question.h"
#include "app/main_scene.h"
#include "app/rating_prompt.h"
#include "app/reading_page.h"
#include "app/recitation_panel.h"
#include "app/settings_panel.h"
#include "app/translation_chooser.h"
#include "app/virtues_page.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/run/director.h"
#include "engine/run/test_support.h"
#include "engine/scene/label_bitmap.h"
#include "quran/quran_generator.h"
#include "state/global_variables.h"
#include "widgets/qvx_list_view.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device language decides the interface language: fixed, so screens compare exactly.
    setenv("LC_ALL", deviceLocale, 1);
    engine::testing::initHeadless();
    engine::testing::freshStart();
    liveAtStart = engine::Ref::liveCount();
    delegate = std::make_unique<AppDelegate>();
    ASSERT_TRUE(delegate->applicationDidFinishLaunching());
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    for (engine::Node* child : running->getChildren()) {
      if (auto* main = dynamic_cast<MainScene*>(child)) scene = main;
    }
    ASSERT_NE(scene, nullptr) << "the main scene did not initialise (is the layout generated?)";
    waitForAnimations();
  }

  void TearDown() override {
    scene = nullptr;
    engine::Director::getInstance()->purge();  // drops the scene with everything it holds
    delegate.reset();                          // and then the services the scene was given
    engine::testing::freshStart();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(engine::Ref::liveCount(), liveAtStart) << "objects the test made outlive it";
  }

  // The services of the app under test.
  const AppContext& app() const { return *delegate->context(); }

  // Steps frames until no page animation plays (at most `maxFrames`).
  void waitForAnimations(int maxFrames = 600) {
    engine::testing::stepFrames(1);
    for (int i = 0; i < maxFrames && scene->isAnimating(); ++i) engine::testing::stepFrames(1);
    ASSERT_FALSE(scene->isAnimating());
  }

  void waitSeconds(float seconds) { engine::testing::stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  // Frames, with real time between them for a server, until `done` holds or 20 s have passed.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::testing::stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // A tap at a design point: down, one frame, up, one frame.
  void tapAt(engine::Vec2 point) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->touchBegan(0, point);
    engine::testing::stepFrames(1);
    dispatcher->touchEnded(0, point);
    engine::testing::stepFrames(1);
  }

  // A finger from `from` to `to`, moved evenly over `frames` frames, then lifted.
  void drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->touchBegan(0, from);
    for (int i = 1; i <= frames; ++i) {
      engine::testing::stepFrames(1);
      dispatcher->touchMoved(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
    }
    dispatcher->touchEnded(0, to);
    engine::testing::stepFrames(1);
  }

  // Steps frames until the reading list neither glides nor bounces.
  void waitForReadingList() {
    QVX_ListView* list = scene->reading().getList();
    for (int i = 0; i < 1200 && (list->isInertia() || list->isBouncing()); ++i) engine::testing::stepFrames(1);
    ASSERT_FALSE(list->isInertia() || list->isBouncing());
  }

  engine::Node* node(const std::string& path) const {
    engine::Node* found = scene->getRoot()->findByPath(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }

  engine::Vec2 centreOf(engine::Node* n) const {
    const engine::Size size = n->getContentSize();
    return n->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }

  void tap(const std::string& path) { tapAt(centreOf(node(path))); }

  engine::ui::Button* button(const std::string& path) const { return dynamic_cast<engine::ui::Button*>(node(path)); }

  void back() {
    engine::Director::getInstance()->getEventDispatcher()->keyReleased(engine::KeyCode::BACK);
    engine::testing::stepFrames(1);
  }

  // The reading page, from the virtues page.
  void openReadingPage() {
    tap("Panel_2/Button_to_surah");
    waitForAnimations();
    ASSERT_EQ(scene->currentPage(), PageId::Reading);
  }

  void openSettings() {
    openReadingPage();
    tap("Panel_2/Image_4/Button_6");
    waitForAnimations();
    ASSERT_EQ(scene->currentPage(), PageId::Settings);
  }

  // Whether a label showing exactly `text` is in the scene and visible with all its parents.
  bool showsText(const std::string& text) const { return showsText(scene, text); }
  static bool showsText(engine::Node* node, const std::string& text) {
    if (!node->isVisible()) return false;
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(node); label && label->getString() == text) return true;
    for (engine::Node* child : node->getChildren()) {
      if (showsText(child, text)) return true;
    }
    return false;
  }

  int firstVisibleIndex() const {
    const auto& items = scene->reading().getList()->getActiveItems();
    return items.empty() ? -1 : items.front()->index;
  }

  std::unique_ptr<AppDelegate> delegate;
  MainScene* scene = nullptr;
  long liveAtStart = 0;
  const char* deviceLocale = "id_ID.UTF-8";  // a fixture for another language sets it before SetUp
};
