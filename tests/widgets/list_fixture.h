#pragma once
// A list view of the reading list's size in a running headless scene, over items of fixed heights,
// with a data source that reuses items like the app's, a delegate that records what it hears,
// and touches sent through the engine's dispatcher on the virtual clock.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "widgets/qvx_list_view.h"

namespace list_testing {

class FixedItem : public QVX_ListViewItem {
 public:
  static FixedItem* create() {
    auto* item = new FixedItem();
    item->autorelease();
    return item;
  }
  void invalidate() override { ++layouts; }
  void removeFromListView() override { ++removals; }
  int layouts = 0, removals = 0;
};

class FixedData : public QVX_ListViewDataSource {
 public:
  int numberOfItems(QVX_ListView*) override { return static_cast<int>(heights.size()); }
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override {
    auto* item = static_cast<FixedItem*>(list->getReuseNode());
    if (!item) {
      item = FixedItem::create();
      ++made;
    }
    item->height = heights[index];
    return item;
  }
  // Top of item 0 as the active items place it (it may lie far above the area).
  float topOfItemZero(const QVX_ListView& list) const {
    const auto& item = list.getActiveItems().front();
    return item->getPositionY() + std::accumulate(heights.begin(), heights.begin() + item->index, 0.0f);
  }
  std::vector<float> heights;
  int made = 0;
};

class RecordingDelegate : public QVX_ListViewDelegate {
 public:
  void listItemClicked(QVX_ListView*, QVX_ListViewItem* item) override {
    calls.push_back("clicked " + std::to_string(item->index));
  }
  void listItemClickedWithPoint(QVX_ListView*, QVX_ListViewItem* item, engine::Vec2 p) override {
    calls.push_back("clicked " + std::to_string(item->index) + " at " + std::to_string(int(p.x)) + "," +
                    std::to_string(int(p.y)));
  }
  void firstItemIndex(QVX_ListView*, int index) override { firstIndices.push_back(index); }
  std::vector<std::string> calls;
  std::vector<int> firstIndices;
};

class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless(QR_TEST_RESOURCE_ROOT);
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene.get());
    list = QVX_ListView::create();
    list->setClippingRegion(engine::Rect(0, 0, 614, 820));
    list->setDataSource(&data);
    list->setDelegate(&delegate);
    scene->addChild(list.get());
  }
  void TearDown() override {
    list->removeFromParent();
    list.reset();
    engine::testing::stepFrames(1);
  }

  void fill(std::vector<float> heights) {
    data.heights = std::move(heights);
    list->recreateListViewData();
  }
  const std::vector<engine::RefPtr<QVX_ListViewItem>>& active() const { return list->getActiveItems(); }
  std::vector<int> activeIndices() const {
    std::vector<int> indices;
    for (const auto& item : active()) indices.push_back(item->index);
    return indices;
  }
  float itemTop(int index) const {
    for (const auto& item : active()) {
      if (item->index == index) return item->getPositionY();
    }
    ADD_FAILURE() << "item " << index << " is not on screen";
    return 0;
  }
  // Every active item sits right under the one before it.
  ::testing::AssertionResult chained() const {
    for (size_t k = 1; k < active().size(); ++k) {
      const auto& above = active()[k - 1];
      const auto& item = active()[k];
      if (item->getPositionY() != above->getPositionY() - above->getHeight() || item->index != above->index + 1) {
        return ::testing::AssertionFailure() << "item " << item->index << " at " << item->getPositionY()
                                             << " under item " << above->index << " at " << above->getPositionY();
      }
    }
    return ::testing::AssertionSuccess();
  }

  static engine::EventDispatcher* touches() { return engine::Director::getInstance()->getEventDispatcher(); }
  // A finger from `from` to `to` in `steps` equal moves, one frame after each, then lifted after
  // `holdFrames` more frames.
  void drag(engine::Vec2 from, engine::Vec2 to, int steps, int holdFrames = 0) {
    touches()->touchBegan(0, from);
    for (int i = 1; i <= steps; ++i) {
      engine::testing::stepFrames(1);
      touches()->touchMoved(0, from + (to - from) * (float(i) / float(steps)));
    }
    engine::testing::stepFrames(holdFrames);
    touches()->touchEnded(0, to);
  }
  void tap(engine::Vec2 down, engine::Vec2 up) {
    touches()->touchBegan(0, down);
    touches()->touchEnded(0, up);
  }

  FixedData data;
  RecordingDelegate delegate;
  engine::RefPtr<engine::Scene> scene;
  engine::RefPtr<QVX_ListView> list;
};

}  // namespace list_testing
