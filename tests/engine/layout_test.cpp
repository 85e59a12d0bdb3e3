// Layout files: the node tree with kinds and properties, lookup by name path, list items, the
// timeline (interpolation, visibility steps, the last-frame callback) and bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

const char* kLayout = R"({
  "root": {"name": "Root", "size": [614, 1024], "children": [
    {"kind": "panel", "name": "Panel_2", "size": [614, 1024], "background": [10, 20, 30, 255], "children": [
      {"kind": "button", "name": "Button_to_surah", "normal": "layout_test.png", "pressed": "layout_test.png",
       "position": [307, 100], "size": [200, 60], "tag": 7},
      {"kind": "image", "name": "Image_Header_Setting", "frame": "layout_test.png", "scale9": true,
       "position": [307, 900], "size": [614, 80], "children": [
        {"kind": "button", "name": "Button_18", "normal": "layout_test.png", "position": [20, 40]}]},
      {"kind": "image", "name": "Image_1", "frame": "layout_test.png", "position": [307, 500], "children": [
        {"kind": "list", "name": "ListView_1", "size": [500, 300], "items": [
          {"kind": "text", "name": "Label", "font": "missing.fnt", "text": "Keutamaan", "lineWidth": 550,
           "alignment": "center", "color": [1, 2, 3]},
          {"kind": "sprite", "name": "not a widget"}]}]},
      {"kind": "sprite", "name": "Spinner", "frame": "layout_test.png", "anchor": [0, 1], "scale": [2, 3],
       "rotation": 45, "opacity": 128, "visible": false, "color": [255, 0, 0], "z": 4}]},
    {"kind": "node", "name": "Panel_Translate", "children": [
      {"kind": "image", "name": "Image_Header_Translate", "frame": "layout_test.png", "children": [
        {"kind": "button", "name": "Button_18", "normal": "layout_test.png", "touchEnabled": false}]}]},
    {"kind": "colorlayer", "name": "Overlay", "color": [0, 0, 0, 160], "size": [614, 1024]}]},
  "timeline": {"fps": 60, "animations": {
    "slide": {"tracks": [
      {"node": "Panel_2", "property": "x", "keys": [[0, -600], [30, 0]]},
      {"node": "Spinner", "property": "visible", "keys": [[0, false], [10, true]]},
      {"node": "Overlay", "property": "opacity", "keys": [[0, 0], [30, 255]]}]},
    "hold": {"length": 12, "tracks": []}}}
})";

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::create(Texture::createFromRGBA(pixels.data(), 16, 16), Rect(0, 0, 16, 16), Vec2(), Size(16, 16)),
        "layout_test.png");
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
  }

  std::string write(const std::string& text) {
    std::string path = engine::testing::makeTempDir() + "scene.json";
    std::ofstream(path) << text;
    return path;
  }

  RefPtr<Scene> scene;
};

TEST_F(LayoutTest, BuildsTheTreeWithKindsNamesAndProperties) {
  Layout layout = loadLayout(write(kLayout));
  ASSERT_TRUE(layout.root);
  Node* root = layout.root.get();

  auto* toSurah = dynamic_cast<ui::Button*>(root->findByPath("Panel_2/Button_to_surah"));
  ASSERT_NE(toSurah, nullptr);
  EXPECT_EQ(toSurah->getPosition(), Vec2(307, 100));
  EXPECT_EQ(toSurah->getContentSize(), Size(200, 60));
  EXPECT_EQ(toSurah->getTag(), 7);
  EXPECT_TRUE(toSurah->isTouchEnabled());
  EXPECT_EQ(toSurah->getNormalFrameName(), "layout_test.png");

  // The same name under two parents: the path tells them apart.
  Node* settingClose = root->findByPath("Panel_2/Image_Header_Setting/Button_18");
  Node* translateClose = root->findByPath("Panel_Translate/Image_Header_Translate/Button_18");
  ASSERT_TRUE(settingClose && translateClose);
  EXPECT_NE(settingClose, translateClose);
  EXPECT_FALSE(dynamic_cast<ui::Button*>(translateClose)->isTouchEnabled());
  EXPECT_EQ(root->findByPath("Panel_2/Nothing"), nullptr);

  Node* spinner = root->findByPath("Panel_2/Spinner");
  ASSERT_NE(spinner, nullptr);
  EXPECT_STREQ(spinner->kind(), "sprite");
  EXPECT_EQ(spinner->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(spinner->getScaleX(), 2);
  EXPECT_EQ(spinner->getScaleY(), 3);
  EXPECT_EQ(spinner->getRotation(), 45);
  EXPECT_EQ(spinner->getOpacity(), 128);
  EXPECT_FALSE(spinner->isVisible());
  EXPECT_EQ(spinner->getColor(), (Color3B{255, 0, 0}));
  EXPECT_EQ(spinner->getLocalZOrder(), 4);

  auto* list = dynamic_cast<ui::ListView*>(root->findByPath("Panel_2/Image_1/ListView_1"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getItemCount(), 1u);  // the sprite is not a widget and is left out
  auto* text = dynamic_cast<ui::TextBMFont*>(list->getItem(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString(), "Keutamaan");
  EXPECT_EQ(text->getVirtualRenderer()->getLineWidth(), 550);
  EXPECT_EQ(text->getVirtualRenderer()->getColor(), (Color3B{1, 2, 3}));

  EXPECT_STREQ(root->findByPath("Overlay")->kind(), "colorlayer");
  EXPECT_STREQ(root->findByPath("Panel_2")->kind(), "panel");
  EXPECT_STREQ(root->findByPath("Panel_2/Image_1")->kind(), "image");
}

TEST_F(LayoutTest, TimelinePlaysOnceAndCallsAtTheLastFrame) {
  Layout layout = loadLayout(write(kLayout));
  ASSERT_TRUE(layout.root && layout.timeline);
  scene->addChild(layout.root.get());
  Timeline* timeline = layout.timeline.get();
  layout.root->runAction(timeline);
  EXPECT_EQ(timeline->getAnimationNames(), (std::vector<std::string>{"hold", "slide"}));
  int calls = 0;
  timeline->setLastFrameCallFunc([&] { ++calls; });

  Node* panel = layout.root->findByPath("Panel_2");
  Node* spinner = layout.root->findByPath("Spinner");
  ASSERT_TRUE(timeline->play("slide"));
  EXPECT_EQ(panel->getPositionX(), -600);  // the first frame applies at once
  EXPECT_FALSE(spinner->isVisible());
  engine::testing::stepFrames(9);
  EXPECT_FALSE(spinner->isVisible());
  engine::testing::stepFrames(1);
  EXPECT_TRUE(spinner->isVisible());  // a step at frame 10, not a fade
  engine::testing::stepFrames(5);
  EXPECT_NEAR(panel->getPositionX(), -300, 0.01);
  EXPECT_EQ(layout.root->findByPath("Overlay")->getOpacity(), 128);
  engine::testing::stepFrames(14);
  EXPECT_TRUE(timeline->isPlaying());
  EXPECT_EQ(calls, 0);
  engine::testing::stepFrames(1);  // frame 30
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel->getPositionX(), 0);
  engine::testing::stepFrames(30);
  EXPECT_EQ(calls, 1);

  // The callback may start the next animation; "hold" lasts its given length of 12 frames.
  timeline->setLastFrameCallFunc([&] {
    ++calls;
    if (timeline->currentAnimation() == "slide") timeline->play("hold");
  });
  timeline->play("slide");
  engine::testing::stepFrames(30);
  EXPECT_EQ(timeline->currentAnimation(), "hold");
  EXPECT_TRUE(timeline->isPlaying());
  engine::testing::stepFrames(12);
  EXPECT_FALSE(timeline->isPlaying());
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(timeline->play("no such animation"));
}

TEST_F(LayoutTest, BadInputLogsAndFallsBack) {
  struct Case {
    const char* what;
    const char* json;
    bool hasRoot;
  };
  const Case cases[] = {
      {"not JSON", "{\"root\": ", false},
      {"not an object", "[1, 2]", false},
      {"no root", "{\"timeline\": {}}", false},
      {"root not an object", "{\"root\": 5}", false},
      {"wrong property types", R"({"root": {"name": 5, "position": "left", "scale": "big", "visible": 1,
          "color": [300, 0, 0], "children": {"a": 1}}})",
       true},
      {"unknown kind and bad timeline", R"({"root": {"kind": "teapot"},
          "timeline": {"animations": {"a": {"tracks": [{"property": "colour", "keys": [[0, 1]]},
          {"property": "x", "keys": [[-1, 0], "x"]}]}}}})",
       true},
  };
  for (const Case& c : cases) {
    Layout layout = loadLayout(write(c.json));
    EXPECT_EQ(static_cast<bool>(layout.root), c.hasRoot) << c.what;
    if (!layout.root) continue;
    EXPECT_EQ(layout.root->getPosition(), Vec2()) << c.what;
    EXPECT_TRUE(layout.root->isVisible()) << c.what;
    EXPECT_EQ(layout.root->getChildrenCount(), 0u) << c.what;
  }
  EXPECT_FALSE(loadLayout("no/such/layout").root);
}

}  // namespace
