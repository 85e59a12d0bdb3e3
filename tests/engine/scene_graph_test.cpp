// Scene graph: transforms and coordinate conversion, drawing order, lookup by path, opacity,
// visibility, lifecycle and reference counting.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

// Compares each axis within 1e-3, since the float sine and cosine of a rotation leave rounding
// that an exact comparison would reject.
void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

class SceneGraphTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    // The RefPtr holds a reference of its own, so the scene outlives a test that drains the
    // autorelease pool.
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
  }
  RefPtr<Scene> scene;
};

TEST_F(SceneGraphTest, ConvertsCoordinatesUnderMovedScaledAndRotatedParents) {
  Node* parent = Node::create();
  parent->setPosition(100, 50);
  parent->setScale(2);
  scene->addChild(parent);
  Node* child = Node::create();
  child->setContentSize(Size(20, 10));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(10, 10);
  parent->addChild(child);

  // The anchor (10, 5) of the content sits at the position; the parent doubles everything.
  expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 70));
  // Content (0, 0) lies (10, 5) below and left of the anchor, so it is at (0, 5) in the parent;
  // doubled and moved by (100, 50) that gives (100, 60).
  expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 60));
  expectNear(child->convertToNodeSpace(Vec2(120, 70)), Vec2(10, 5));
  // The bounding box is in the parent's coordinates, so the parent's scale of 2 and its position
  // leave it alone.
  EXPECT_EQ(child->getBoundingBox(), Rect(0, 5, 20, 10));

  // Scale applies about the anchor: the anchor stays where it was.
  child->setScale(3);
  expectNear(child->convertToWorldSpace(Vec2(10, 5)), Vec2(120, 70));
  // The point is 10 right of the anchor: times 3, then times the parent's 2, makes 60, hence 120 +
  // 60 = 180.
  expectNear(child->convertToWorldSpace(Vec2(20, 5)), Vec2(180, 70));

  // Rotation is clockwise with y up: the content's +x axis turns towards -y.
  child->setScale(1);
  child->setRotation(90);
  // The same 10 to the right now points down: doubled, it is 20 below the anchor's 70.
  expectNear(child->convertToWorldSpace(Vec2(20, 5)), Vec2(120, 50));
  expectNear(child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 4))), Vec2(3, 4));
}

TEST_F(SceneGraphTest, OrdersChildrenByZThenInsertion) {
  Node* parent = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  parent->addChild(a, 1);
  parent->addChild(b, -1);
  parent->addChild(c, 1);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, a, c}));
  // Changing the order of a child already added sorts again: a moves from before c to the end.
  a->setLocalZOrder(5);
  EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, a}));
  // Order 0 falls between b at -1 and c at 1, so the new node must be at index 1.
  parent->addChild(Node::create(), 0, 42);
  EXPECT_EQ(parent->getChildByTag(42), parent->getChildren()[1]);
}

TEST_F(SceneGraphTest, FindsNodesByNamePathDepthFirst) {
  auto named = [](const char* name, Node* parent) {
    Node* n = Node::create();
    n->setName(name);
    parent->addChild(n);
    return n;
  };
  Node* root = Node::create();
  Node* panel = named("Panel", root);
  Node* header = named("Header", named("Image", panel));
  Node* closeInHeader = named("Button_18", header);
  Node* closeInOther = named("Button_18", named("Other", root));
  Node* deep = named("Label", named("Holder", closeInHeader));

  // Header is a grandchild of Panel, below Image; a path may leave out the levels between two
  // names.
  EXPECT_EQ(root->findByPath("Panel/Header/Button_18"), closeInHeader);
  // Both buttons have the same name; the first step limits the search to one subtree and so
  // decides which is found.
  EXPECT_EQ(root->findByPath("Other/Button_18"), closeInOther);
  EXPECT_EQ(root->findByPath("Panel/Label"), deep);  // each step searches the whole subtree
  EXPECT_EQ(root->findByPath("Panel/Missing"), nullptr);
  EXPECT_EQ(root->findByPath("Other/Label"), nullptr);
  EXPECT_EQ(root->getChildByName("Panel"), panel);
  // Unlike findByPath, getChildByName looks at direct children only, and Header is deeper.
  EXPECT_EQ(root->getChildByName("Header"), nullptr);
}

TEST_F(SceneGraphTest, CascadesOpacityAndVisibility) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  parent->setOpacity(128);
  child->setOpacity(128);
  // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64.
  EXPECT_EQ(child->getDisplayedOpacity(), 64);
  EXPECT_TRUE(child->isEffectivelyVisible());
  parent->setVisible(false);
  // Hiding a parent leaves the child's own flag set; only the effective state takes the ancestors
  // into account.
  EXPECT_TRUE(child->isVisible());
  EXPECT_FALSE(child->isEffectivelyVisible());
}

TEST_F(SceneGraphTest, EntersAndExitsWithTheRunningScene) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  EXPECT_FALSE(child->isRunning());
  scene->addChild(parent);
  EXPECT_TRUE(child->isRunning());
  Node* late = Node::create();
  child->addChild(late);
  EXPECT_TRUE(late->isRunning());
  // Removal gives up the scene's reference, so this one keeps the parent valid for the checks
  // after it.
  RefPtr<Node> keep(parent);
  parent->removeFromParent();
  EXPECT_FALSE(parent->isRunning());
  EXPECT_FALSE(late->isRunning());
  EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(SceneGraphTest, RetainsChildrenAndUserObjectsAndFreesEverythingAtTheEnd) {
  // Objects still waiting in the pool must go before the count is taken; freed later, they would
  // make the final count lower than this one.
  AutoreleasePool::drain();
  const long before = Ref::liveCount();
  {
    Node* parent = Node::create();
    scene->addChild(parent);
    for (int i = 0; i < 10; ++i) {
      Node* child = Node::create();
      child->setUserObject(IntValue::create(i));
      // The endless action and the timer do not finish by themselves. If removal left either of
      // them holding a reference, the live count at the end would stay above the first one.
      child->runAction(RepeatForever::create(RotateBy::create(1, 90)));
      child->schedule([](float) {}, "tick", 0.1f);
      parent->addChild(child);
    }
    // The children share one z order and so keep insertion order: index 3 holds the value 3.
    auto* value = static_cast<IntValue*>(parent->getChildren()[3]->getUserObject());
    EXPECT_EQ(value->value, 3);
    EXPECT_EQ(value->referenceCount(), 2);  // the pool's and the node's
    // Running frames drains the pool, which leaves the node as the only owner of the value.
    engine::testing::stepFrames(3);
    EXPECT_EQ(value->referenceCount(), 1);
    // This gives up the scene's reference to the tree, so parent and value must not be used from
    // here on.
    parent->removeFromParent();
  }
  AutoreleasePool::drain();
  EXPECT_EQ(Ref::liveCount(), before);
  engine::testing::stepFrames(2);  // nothing left that could be stepped
}

}  // namespace
