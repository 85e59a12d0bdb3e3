// Touch and key dispatch: drawing order, fixed priorities, swallowing, disabled listeners, hidden
// or detached nodes, removal from inside a callback, and the widgets' hit rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
  }
  void TearDown() override { input()->touchCancelled(0, Vec2()); }

  static EventDispatcher* input() { return Director::getInstance()->getEventDispatcher(); }

  // A listener that records "<name>:<phase>" and claims when asked to.
  RefPtr<TouchListener> recorder(const std::string& name, bool claim = true, bool swallow = false) {
    RefPtr<TouchListener> l(TouchListener::create());
    l->swallowTouches = swallow;
    l->onTouchBegan = [this, name, claim](Touch*) {
      log.push_back(name + ":began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*) { log.push_back(name + ":moved"); };
    l->onTouchEnded = [this, name](Touch*) { log.push_back(name + ":ended"); };
    l->onTouchCancelled = [this, name](Touch*) { log.push_back(name + ":cancelled"); };
    return l;
  }

  Node* addNode(Node* parent, int z = 0) {
    Node* node = Node::create();
    parent->addChild(node, z);
    return node;
  }

  void tap(Vec2 p = Vec2(10, 10)) {
    input()->touchBegan(0, p);
    input()->touchEnded(0, p);
  }

  RefPtr<Scene> scene;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, TopmostDrawnNodeFirstAndSwallowingStopsTheRest) {
  Node* back = addNode(scene.get(), 0);
  Node* front = addNode(scene.get(), 5);
  Node* frontChild = addNode(back, 0);  // drawn after `back` but before `front`
  Node* underBack = addNode(back, -1);  // drawn before `back` itself
  auto lBack = recorder("back"), lFront = recorder("front"), lChild = recorder("child"), lUnder = recorder("under");
  input()->addListenerWithSceneGraphPriority(lUnder.get(), underBack);
  input()->addListenerWithSceneGraphPriority(lBack.get(), back);
  input()->addListenerWithSceneGraphPriority(lFront.get(), front);
  input()->addListenerWithSceneGraphPriority(lChild.get(), frontChild);

  tap();
  EXPECT_EQ(log, (Log{"front:began", "child:began", "back:began", "under:began", "front:ended", "child:ended",
                      "back:ended", "under:ended"}));

  log.clear();
  lChild->swallowTouches = true;
  tap();
  EXPECT_EQ(log, (Log{"front:began", "child:began", "front:ended", "child:ended"}));

  // A listener that does not claim does not swallow either.
  log.clear();
  lChild->onTouchBegan = [this](Touch*) {
    log.push_back("child:began");
    return false;
  };
  tap();
  EXPECT_EQ(log, (Log{"front:began", "child:began", "back:began", "under:began", "front:ended", "back:ended",
                      "under:ended"}));
}

TEST_F(InputTest, FixedPrioritiesComeFirstLowestFirst) {
  Node* node = addNode(scene.get(), 100);
  auto graph = recorder("graph"), two = recorder("two"), one = recorder("one");
  input()->addListenerWithSceneGraphPriority(graph.get(), node);
  input()->addListenerWithFixedPriority(two.get(), 2);
  input()->addListenerWithFixedPriority(one.get(), 1);
  input()->touchBegan(0, Vec2());
  EXPECT_EQ(log, (Log{"one:began", "two:began", "graph:began"}));
  input()->removeListener(graph.get());
  input()->removeListener(two.get());
  input()->removeListener(one.get());
}

TEST_F(InputTest, DisabledHiddenAndDetachedListenersGetNothing) {
  Node* parent = addNode(scene.get());
  Node* child = addNode(parent);
  RefPtr<Node> detached(Node::create());
  auto lDisabled = recorder("disabled"), lHidden = recorder("hidden"), lDetached = recorder("detached");
  auto lFixedHidden = recorder("fixedHidden");
  lDisabled->enabled = false;
  input()->addListenerWithSceneGraphPriority(lDisabled.get(), parent);
  input()->addListenerWithSceneGraphPriority(lHidden.get(), child);
  input()->addListenerWithSceneGraphPriority(lDetached.get(), detached.get());
  input()->addListenerWithFixedPriority(lFixedHidden.get(), 0, child);
  parent->setVisible(false);
  tap();
  EXPECT_TRUE(log.empty());

  parent->setVisible(true);
  tap();
  EXPECT_EQ(log, (Log{"fixedHidden:began", "hidden:began", "fixedHidden:ended", "hidden:ended"}));
  input()->removeListener(lFixedHidden.get());
}

TEST_F(InputTest, ClaimedTouchCarriesLocationsAndOtherTouchesWait) {
  Node* node = addNode(scene.get());
  RefPtr<TouchListener> l(TouchListener::create());
  std::vector<std::pair<Vec2, Vec2>> moves;
  l->onTouchBegan = [](Touch*) { return true; };
  l->onTouchMoved = [&](Touch* t) { moves.push_back({t->getLocation(), t->getPreviousLocation()}); };
  l->onTouchEnded = [&](Touch* t) { moves.push_back({t->getLocation(), t->startLocation}); };
  input()->addListenerWithSceneGraphPriority(l.get(), node);

  input()->touchBegan(0, Vec2(1, 1));
  input()->touchBegan(1, Vec2(50, 50));  // a second finger is ignored
  input()->touchMoved(1, Vec2(60, 60));
  input()->touchMoved(0, Vec2(2, 3));
  input()->touchMoved(0, Vec2(4, 6));
  input()->touchEnded(0, Vec2(5, 7));
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0], std::make_pair(Vec2(2, 3), Vec2(1, 1)));
  EXPECT_EQ(moves[1], std::make_pair(Vec2(4, 6), Vec2(2, 3)));
  EXPECT_EQ(moves[2], std::make_pair(Vec2(5, 7), Vec2(1, 1)));

  // A touch whose end never came is cancelled when the same finger begins again.
  int cancels = 0;
  l->onTouchCancelled = [&](Touch*) { ++cancels; };
  input()->touchBegan(0, Vec2(1, 1));
  input()->touchBegan(0, Vec2(9, 9));
  EXPECT_EQ(cancels, 1);
  input()->touchEnded(0, Vec2(9, 9));
  EXPECT_EQ(moves.size(), 4u);
}

TEST_F(InputTest, ListenersRemovedDuringDispatchAreSkipped) {
  Node* top = addNode(scene.get(), 2);
  Node* bottom = addNode(scene.get(), 1);
  auto lBottom = recorder("bottom");
  RefPtr<TouchListener> lTop(TouchListener::create());
  lTop->onTouchBegan = [&](Touch*) {
    log.push_back("top:began");
    input()->removeListener(lBottom.get());
    return true;
  };
  // Ending the touch destroys the node whose listener is being called.
  lTop->onTouchEnded = [&](Touch*) {
    log.push_back("top:ended");
    top->removeFromParent();
  };
  input()->addListenerWithSceneGraphPriority(lBottom.get(), bottom);
  input()->addListenerWithSceneGraphPriority(lTop.get(), top);
  tap();
  EXPECT_EQ(log, (Log{"top:began", "top:ended"}));
  log.clear();
  tap();
  EXPECT_TRUE(log.empty());
}

// A listener that records its context menus as "<name>:menu" and takes them when asked to.
void recordMenus(TouchListener& l, const std::string& name, std::vector<std::string>& log, bool take) {
  l.onContextMenu = [&log, name, take](Touch*) {
    log.push_back(name + ":menu");
    return take;
  };
}

TEST_F(InputTest, ATouchHeldStillIsALongPressThatEndsIt) {
  Node* below = addNode(scene.get());
  Node* above = addNode(scene.get());
  auto lBelow = recorder("below"), lAbove = recorder("above");
  recordMenus(*lBelow, "below", log, true);
  recordMenus(*lAbove, "above", log, false);
  input()->addListenerWithSceneGraphPriority(lBelow.get(), below);
  input()->addListenerWithSceneGraphPriority(lAbove.get(), above);
  const int longPressFrames = static_cast<int>(kLongPressSeconds * 60);

  // Still, or wobbling within the slop: the first claimer that takes it ends the touch, the other
  // has it cancelled, and the rest of the touch goes nowhere (no tap, no drag).
  input()->touchBegan(0, Vec2(100, 100));
  engine::testing::stepFrames(longPressFrames - 5);
  input()->touchMoved(0, Vec2(100 + kTouchSlop - 1, 100));
  engine::testing::stepFrames(4);
  EXPECT_EQ(log, (Log{"above:began", "below:began", "above:moved", "below:moved"}));
  engine::testing::stepFrames(2);
  EXPECT_EQ(log, (Log{"above:began", "below:began", "above:moved", "below:moved", "above:menu", "below:menu",
                      "above:cancelled"}));
  log.clear();
  input()->touchMoved(0, Vec2(300, 300));
  input()->touchEnded(0, Vec2(300, 300));
  engine::testing::stepFrames(longPressFrames);
  EXPECT_TRUE(log.empty());

  // A move beyond the slop makes a drag: no long press however long it is held after.
  input()->touchBegan(0, Vec2(100, 100));
  input()->touchMoved(0, Vec2(100, 100 + kTouchSlop + 1));
  input()->touchMoved(0, Vec2(100, 100));
  engine::testing::stepFrames(2 * longPressFrames);
  input()->touchEnded(0, Vec2(100, 100));
  EXPECT_EQ(std::count(log.begin(), log.end(), "below:menu"), 0);
  EXPECT_EQ(log.back(), "below:ended");
  log.clear();

  // A long press nobody takes goes on as a touch: released, it ends as a tap would.
  recordMenus(*lBelow, "below", log, false);
  input()->touchBegan(0, Vec2(100, 100));
  engine::testing::stepFrames(longPressFrames + 1);
  input()->touchEnded(0, Vec2(100, 100));
  EXPECT_EQ(log, (Log{"above:began", "below:began", "above:menu", "below:menu", "above:ended", "below:ended"}));
}

TEST_F(InputTest, TheSecondaryButtonAsksTheTouchsClaimersForAMenu) {
  Node* list = addNode(scene.get());
  Node* dialog = addNode(scene.get());
  auto lList = recorder("list"), lDialog = recorder("dialog", true, true);
  recordMenus(*lList, "list", log, true);
  input()->addListenerWithSceneGraphPriority(lList.get(), list);
  input()->addListenerWithSceneGraphPriority(lDialog.get(), dialog);

  // A swallowing claimer hides it from what lies under it; untaken, the touch is cancelled.
  input()->secondaryButtonPressed(Vec2(10, 10));
  EXPECT_EQ(log, (Log{"dialog:began", "dialog:cancelled"}));
  log.clear();
  dialog->setVisible(false);
  input()->secondaryButtonPressed(Vec2(10, 10));
  EXPECT_EQ(log, (Log{"list:began", "list:menu"}));
  log.clear();

  // While the primary button is down it is ignored; that touch goes on.
  input()->touchBegan(0, Vec2(10, 10));
  input()->secondaryButtonPressed(Vec2(10, 10));
  input()->touchEnded(0, Vec2(10, 10));
  EXPECT_EQ(log, (Log{"list:began", "list:ended"}));
}

TEST_F(InputTest, KeyListenersGetBackUnlessDisabledOrDetached) {
  Node* node = addNode(scene.get());
  RefPtr<KeyListener> onScene(KeyListener::create()), disabled(KeyListener::create());
  std::vector<KeyCode> keys;
  onScene->onKeyReleased = [&](KeyCode k) { keys.push_back(k); };
  disabled->onKeyReleased = [&](KeyCode k) { keys.push_back(KeyCode::OTHER); };
  disabled->enabled = false;
  input()->addKeyListener(onScene.get(), node);
  input()->addKeyListener(disabled.get(), nullptr);
  input()->keyReleased(KeyCode::BACK);
  node->removeFromParent();  // no longer running: no keys
  input()->keyReleased(KeyCode::BACK);
  EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::BACK});
  input()->removeListener(disabled.get());
}

TEST_F(InputTest, WheelGoesToTheTopmostListenerThatScrollsAndKeysArePressedToo) {
  Node* below = addNode(scene.get());
  Node* above = addNode(scene.get());
  Node* hidden = addNode(scene.get());
  hidden->setVisible(false);
  RefPtr<TouchListener> scrolls(recorder("below")), declines(recorder("above")), unseen(recorder("hidden")),
      noWheel(recorder("plain"));
  scrolls->onScroll = [this](Vec2, float dy) {
    log.push_back("below:" + std::to_string(int(dy)));
    return true;
  };
  declines->onScroll = [this](Vec2, float) {
    log.push_back("above:declined");
    return false;
  };
  unseen->onScroll = [this](Vec2, float) {
    log.push_back("hidden");
    return true;
  };
  input()->addListenerWithSceneGraphPriority(scrolls.get(), below);
  input()->addListenerWithSceneGraphPriority(declines.get(), above);
  input()->addListenerWithSceneGraphPriority(unseen.get(), hidden);
  input()->addListenerWithFixedPriority(noWheel.get(), 1);
  input()->scrolled(Vec2(10, 10), 80);
  EXPECT_EQ(log, (std::vector<std::string>{"above:declined", "below:80"}));
  for (auto* l : {scrolls.get(), declines.get(), unseen.get(), noWheel.get()}) input()->removeListener(l);

  RefPtr<KeyListener> keys(KeyListener::create());
  std::vector<KeyCode> pressed;
  keys->onKeyPressed = [&](KeyCode k) { pressed.push_back(k); };
  input()->addKeyListener(keys.get(), below);
  input()->keyPressed(KeyCode::PAGE_DOWN);
  input()->keyReleased(KeyCode::PAGE_DOWN);
  EXPECT_EQ(pressed, std::vector<KeyCode>{KeyCode::PAGE_DOWN});
}

// --- widgets --------------------------------------------------------------------------------

class WidgetInputTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    std::vector<uint8_t> white(8 * 8 * 4, 255);
    Texture* texture = Texture::createFromRGBA(white.data(), 8, 8);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 8, 8), Vec2(), Size(8, 8)),
                                                    "input_test_button.png");
  }

  // A 100 x 40 button centred at (x, y) under `parent`, recording its phases.
  ui::Button* button(Node* parent, float x, float y) {
    ui::Button* b = ui::Button::create("input_test_button.png");
    b->setContentSize(Size(100, 40));
    b->setPosition(x, y);
    b->addTouchEventListener([this](Ref*, TouchEventType type) {
      static const char* kNames[] = {"began", "moved", "ended", "cancelled"};
      log.push_back(kNames[static_cast<int>(type)]);
    });
    parent->addChild(b);
    return b;
  }
};

TEST_F(WidgetInputTest, ButtonReportsEndedOnlyWhenReleasedInside) {
  ui::Button* b = button(scene.get(), 100, 100);
  tap(Vec2(100, 100));
  EXPECT_EQ(log, (Log{"began", "ended"}));

  log.clear();
  input()->touchBegan(0, Vec2(60, 90));
  EXPECT_TRUE(b->isPressed());
  input()->touchMoved(0, Vec2(300, 300));
  EXPECT_FALSE(b->isPressed());
  input()->touchEnded(0, Vec2(300, 300));
  EXPECT_EQ(log, (Log{"began", "moved", "cancelled"}));

  log.clear();
  tap(Vec2(151, 100));  // just outside the right edge
  EXPECT_TRUE(log.empty());
}

TEST_F(WidgetInputTest, HiddenClippedDisabledAndUntouchableWidgetsAreNotHit) {
  Node* hiddenParent = addNode(scene.get());
  ui::Button* underHidden = button(hiddenParent, 100, 100);
  hiddenParent->setVisible(false);
  ClippingRectNode* clip = ClippingRectNode::create(Rect(0, 0, 200, 200));
  clip->setPosition(300, 0);
  scene->addChild(clip);
  ui::Button* halfClipped = button(clip, 200, 100);  // spans x 450..550; the clip ends at 500
  ui::Button* disabled = button(scene.get(), 100, 500);
  disabled->setEnabled(false);
  ui::Button* untouchable = button(scene.get(), 100, 700);
  untouchable->setTouchEnabled(false);

  struct Case {
    const char* what;
    Vec2 at;
    bool hit;
  };
  const Case cases[] = {
      {"under a hidden parent", Vec2(100, 100), false}, {"inside the clip", Vec2(480, 100), true},
      {"outside the clip", Vec2(520, 100), false},      {"disabled", Vec2(100, 500), false},
      {"not touch enabled", Vec2(100, 700), false},
  };
  for (const Case& c : cases) {
    log.clear();
    tap(c.at);
    EXPECT_EQ(!log.empty(), c.hit) << c.what;
  }
  EXPECT_FALSE(underHidden->hitTest(Vec2(100, 100)));
  EXPECT_TRUE(halfClipped->hitTest(Vec2(480, 100)));
}

TEST_F(WidgetInputTest, ButtonOnTopOfAnotherTakesTheTouch) {
  button(scene.get(), 100, 100);
  ui::Button* top = button(scene.get(), 120, 100);
  int topTouches = 0;
  top->addTouchEventListener([&](Ref* sender, TouchEventType type) {
    EXPECT_EQ(sender, top);
    if (type == TouchEventType::ENDED) ++topTouches;
  });
  tap(Vec2(110, 100));
  EXPECT_EQ(topTouches, 1);
  EXPECT_TRUE(log.empty());  // the button below never saw it
}

}  // namespace
