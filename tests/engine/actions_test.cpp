// Actions and the scheduler on the virtual clock (1/60 s per frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;
using engine::testing::stepFrames;

namespace {

// Gives each test a new scene that is already running, because actions and timers stand still on
// nodes outside a running scene. Nodes from addNode are raw pointers that the scene keeps alive,
// so a test that removes one and still uses it needs its own reference.
class ActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
  }
  Node* addNode() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
  RefPtr<Scene> scene;
};

TEST_F(ActionsTest, MoveToReachesItsTargetExactlyAtTheEnd) {
  Node* n = addNode();
  n->setPosition(10, 20);
  n->runAction(MoveTo::create(0.5f, Vec2(110, 220)));
  // 15 frames are 0.25 s, half of the move: x is 10 + 0.5 * 100 = 60 and y is 20 + 0.5 * 200 =
  // 120.
  stepFrames(15);
  EXPECT_NEAR(n->getPositionX(), 60, 0.01);
  EXPECT_NEAR(n->getPositionY(), 120, 0.01);
  stepFrames(15);
  EXPECT_EQ(n->getPosition(), Vec2(110, 220));
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

// The back curves with overshoot 1.70158 go about 10% past the far end (out) or behind the
// start (in), and still end exactly on the target.
TEST_F(ActionsTest, EaseBackOvershootsAndSettles) {
  struct Case {
    const char* name;
    bool easeIn;
    // The two curves mirror each other over the 0 to 100 path: 9.98 below the start for in, 100 +
    // 9.98 for out. The 0.3 tolerance below covers a peak that falls between two frames.
    float expectedExtreme;
  };
  for (const Case& c : {Case{"out", false, 109.98f}, Case{"in", true, -9.98f}}) {
    SCOPED_TRACE(c.name);
    Node* n = addNode();
    FiniteTimeAction* move = MoveTo::create(1, Vec2(100, 0));
    // The cast gives both branches of the conditional one type, since pointers to the two ease
    // classes do not convert to each other.
    n->runAction(c.easeIn ? static_cast<Action*>(EaseBackIn::create(move)) : EaseBackOut::create(move));
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      stepFrames(1);
      lowest = std::min(lowest, n->getPositionX());
      highest = std::max(highest, n->getPositionX());
    }
    EXPECT_NEAR(c.easeIn ? lowest : highest, c.expectedExtreme, 0.3);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
  }
}

TEST_F(ActionsTest, SequenceRunsItsStepsInOrderEvenWhenOneFrameSkipsThemAll) {
  // At 1/60 s the 0.2 s sequence spreads over 12 frames; a single 5 s frame is longer than all of
  // it, so every step has to finish inside that frame.
  for (float frameTime : {1.f / 60, 5.f}) {
    SCOPED_TRACE(frameTime);
    Node* n = addNode();
    std::vector<std::pair<int, unsigned>> calls;  // (step, frame)
    auto mark = [&](int step) {
      // step is captured by value because mark has returned by the time the callback runs. calls
      // is captured by reference, which holds because the sequence ends within the 20 frames
      // stepped below, before the vector goes out of scope.
      return CallFunc::create([&calls, step] { calls.push_back({step, Director::getInstance()->getTotalFrames()}); });
    };
    n->runAction(
        Sequence::create({mark(1), DelayTime::create(0.1f), mark(2), MoveTo::create(0.1f, Vec2(5, 5)), mark(3)}));
    unsigned start = Director::getInstance()->getTotalFrames();
    for (int i = 0; i < 20; ++i) Director::getInstance()->mainLoopStep(frameTime);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    EXPECT_EQ(calls[2].first, 3);
    EXPECT_EQ(n->getPosition(), Vec2(5, 5));
    if (frameTime < 1) {
      EXPECT_EQ(calls[0].second, start + 1);
      EXPECT_EQ(calls[1].second, start + 6);   // 0.1 s of delay have passed after 6 frames
      EXPECT_EQ(calls[2].second, start + 12);  // and 0.1 s of movement after 6 more
    } else {
      // The last mark landing on the first frame proves that time left over from one step is
      // carried into the next.
      EXPECT_EQ(calls[2].second, start + 1);
    }
  }
}

TEST_F(ActionsTest, RepeatForeverKeepsGoingUntilStopped) {
  Node* n = addNode();
  // One round takes 1 s: 0.5 s turning by 45 degrees, then 0.5 s of rest. 120 frames make two
  // rounds, hence 90; a round surviving the stop would bring it to 135.
  n->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0.5f, 45), DelayTime::create(0.5f)})));
  stepFrames(120);
  EXPECT_NEAR(n->getRotation(), 90, 0.01);
  n->stopAllActions();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  stepFrames(60);
  EXPECT_NEAR(n->getRotation(), 90, 0.01);
}

TEST_F(ActionsTest, CallbackMayStopItsOwnSequenceOrRemoveItsNode) {
  Node* n = addNode();
  int after = 0;
  // The first callback clears the node's actions while their sequence is still being stepped. The
  // second has no delay before it, so it would run in the same frame if the sequence went on
  // regardless.
  n->runAction(Sequence::create({CallFunc::create([n] { n->stopAllActions(); }), CallFunc::create([&] { ++after; })}));
  Node* doomed = addNode();
  // The 0.05 s delay ends after 3 frames, well within the 10 stepped. The node then goes away from
  // inside its own action, with a timer still scheduled on it.
  doomed->runAction(
      Sequence::create({DelayTime::create(0.05f), CallFunc::create([doomed] { doomed->removeFromParent(); }),
                        CallFunc::create([&] { ++after; })}));
  doomed->schedule([](float) {}, "tick");
  stepFrames(10);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionsTest, ActionsAndTimersWaitUntilTheNodeIsRunning) {
  // No parent holds the node during the first 30 frames, so the test keeps the reference itself.
  RefPtr<Node> n = Node::create();
  int ticks = 0;
  n->runAction(MoveTo::create(0.5f, Vec2(50, 0)));
  n->schedule([&](float) { ++ticks; }, "tick");
  stepFrames(30);
  EXPECT_EQ(n->getPosition(), Vec2(0, 0));
  EXPECT_EQ(ticks, 0);
  scene->addChild(n.get());
  stepFrames(30);
  EXPECT_EQ(n->getPosition(), Vec2(50, 0));
  // 30 and not 60: the frames before addChild are neither counted nor made up for later.
  EXPECT_EQ(ticks, 30);
}

TEST_F(ActionsTest, RemovingWithCleanupStopsActionsAndTimers) {
  Node* n = addNode();
  // Removal drops the scene's reference, and the node is still queried afterwards.
  RefPtr<Node> keep(n);
  n->runAction(MoveTo::create(1, Vec2(50, 0)));
  n->schedule([](float) {}, "tick");
  n->scheduleUpdate();
  n->removeFromParent();
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(n->isScheduled("tick"));
  EXPECT_FALSE(n->isUpdateScheduled());
}

// Logs its updates in order, where a test's timer callbacks can add their own marks, so the
// sequence within one frame can be read back. create returns an autoreleased object, so it has to
// be added to a parent to stay alive.
class Counter : public Node {
 public:
  static Counter* create() {
    auto* c = new Counter();
    c->autorelease();
    return c;
  }
  void update(float dt) override {
    ++updates;
    total += dt;
    order.push_back('u');
  }
  int updates = 0;
  float total = 0;
  std::vector<char> order;
};

TEST_F(ActionsTest, SchedulerRunsUpdatesThenTimersAtTheirIntervals) {
  Counter* c = Counter::create();
  scene->addChild(c);
  c->scheduleUpdate();
  int quarter = 0, selfStopping = 0;
  c->schedule(
      [&](float) {
        ++quarter;
        c->order.push_back('t');
      },
      "quarter", 0.25f);
  c->schedule(
      [&](float) {
        // Unschedules itself from within its own third call; the count must then stay at 3 for the
        // remaining frames.
        if (++selfStopping == 3) c->unschedule("self");
      },
      "self");
  stepFrames(60);
  EXPECT_EQ(c->updates, 60);
  EXPECT_NEAR(c->total, 1, 1e-4);
  // 60 frames are 1 s, so the 0.25 s timer fires on frames 15, 30, 45 and 60.
  EXPECT_EQ(quarter, 4);
  EXPECT_EQ(selfStopping, 3);
  EXPECT_FALSE(c->isScheduled("self"));
  // On frame 15 the update comes first, then the timer.
  EXPECT_EQ(c->order[14], 'u');
  // Frames 1 to 14 fill indexes 0 to 13 with updates alone, so frame 15 writes index 14 and then
  // 15. The self-stopping timer leaves no mark that would shift these.
  EXPECT_EQ(c->order[15], 't');
  c->unscheduleUpdate();
  c->unschedule("quarter");
  stepFrames(30);
  EXPECT_EQ(c->updates, 60);
  EXPECT_EQ(quarter, 4);
}

}  // namespace
