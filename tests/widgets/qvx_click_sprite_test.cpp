// The click sprite button on the real interface atlas: hit test at its corners, when hidden and
// under a moved and scaled parent; its background and caption.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "widgets/qvx_click_sprite.h"

using namespace engine;

namespace {

class ClickSpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless(QR_TEST_RESOURCE_ROOT);
    auto* frames = SpriteFrameCache::getInstance();
    if (!frames->getSpriteFrameByName("button3.png")) {
      ASSERT_TRUE(frames->addSpriteFramesWithFile("res/ui.plist"));
    }
    button = QVX_ClickSprite::createWithScale9SpriteOK("button3.png", Size(188, 57));
    ASSERT_NE(button.get(), nullptr);
  }
  // World position of the button's bottom-left corner.
  Vec2 bottomLeft() const { return button->convertToWorldSpace(Vec2(0, 0)); }
  RefPtr<QVX_ClickSprite> button;
};

TEST_F(ClickSpriteTest, HitsOnTheCornersAndMissesOnePointOutside) {
  button->setPosition(140, 300);
  const Vec2 o = bottomLeft();
  EXPECT_TRUE(button->isClicked(o));
  EXPECT_TRUE(button->isClicked(o + Vec2(188, 57)));
  EXPECT_TRUE(button->isClicked(o + Vec2(94, 28)));
  for (Vec2 outside : {o + Vec2(-1, 0), o + Vec2(0, -1), o + Vec2(189, 57), o + Vec2(188, 58)}) {
    EXPECT_FALSE(button->isClicked(outside)) << outside.x << ", " << outside.y;
  }
  button->setVisible(false);
  EXPECT_FALSE(button->isClicked(o));
  EXPECT_FALSE(button->isClicked(o + Vec2(94, 28)));
}

TEST_F(ClickSpriteTest, AnswersWhereItIsDrawnUnderAMovedAndScaledParent) {
  RefPtr<Node> parent(Node::create());
  parent->setPosition(50, 60);
  parent->setScale(2);
  parent->addChild(button.get());
  button->setAnchorPoint(Vec2(0, 0));
  button->setPosition(10, 20);
  // Drawn from (70, 100) to (70 + 376, 100 + 114).
  EXPECT_TRUE(button->isClicked(Vec2(70, 100)));
  EXPECT_TRUE(button->isClicked(Vec2(446, 214)));
  EXPECT_FALSE(button->isClicked(Vec2(69, 100)));
  EXPECT_FALSE(button->isClicked(Vec2(447, 214)));
  EXPECT_FALSE(button->isClicked(Vec2(260, 99)));
  // Only its own visibility counts, not its parent's.
  parent->setVisible(false);
  EXPECT_TRUE(button->isClicked(Vec2(200, 150)));
}

TEST_F(ClickSpriteTest, BackgroundFillsTheButtonAndTheCaptionIsCentredAndReplaced) {
  ASSERT_NE(button->background, nullptr);
  EXPECT_EQ(button->background->getParent(), button.get());
  EXPECT_EQ(button->background->getPreferredSize(), Size(188, 57));
  EXPECT_EQ(button->background->getPosition(), Vec2(94, 28.5f));
  EXPECT_EQ(button->getContentSize(), Size(188, 57));

  button->addTextLabel("Ya", "res/mongol.fnt", Color3B{10, 20, 30});
  button->addTextLabel("Tidak sekarang", "res/mongol.fnt", Color3B{40, 50, 60});
  int captions = 0;
  for (Node* child : button->getChildren()) captions += dynamic_cast<BitmapLabel*>(child) ? 1 : 0;
  EXPECT_EQ(captions, 1);
  ASSERT_NE(button->textLabel, nullptr);
  EXPECT_EQ(button->textLabel->getString(), "Tidak sekarang");
  EXPECT_EQ(button->textLabel->getColor(), (Color3B{40, 50, 60}));
  const Rect box = button->textLabel->getBoundingBox();
  EXPECT_GT(box.size.width, 0);
  EXPECT_FLOAT_EQ(box.midX(), 94);
  EXPECT_FLOAT_EQ(box.midY(), 28.5f);
}

}  // namespace
