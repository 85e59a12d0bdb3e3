#include "demo_scene.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/timeline.h"

namespace demo {

namespace {

using namespace engine;

const char* kArabicFont = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";
const char* kLatinFont = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";

// Registers a generated image as a sprite frame, so the demo needs no art files.
void addFrame(const std::string& name, int w, int h, const std::function<Color4B(float x, float y)>& pixel) {
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Color4B c = pixel(x + 0.5f, y + 0.5f);
      rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
  }
  Texture* texture = Texture::createFromRGBA(rgba.data(), w, h);
  if (!texture) return;
  SpriteFrameCache::getInstance()->addSpriteFrame(
      SpriteFrame::create(texture, Rect(0, 0, float(w), float(h)), Vec2(), Size(float(w), float(h))), name);
}

// A square with rounded corners of radius r and a soft one-pixel edge.
Color4B roundedSquare(float x, float y, float size, float r, uint8_t grey) {
  float dx = std::max({r - x, x - (size - r), 0.f}), dy = std::max({r - y, y - (size - r), 0.f});
  float outside = std::hypot(dx, dy) - r;
  auto alpha = static_cast<uint8_t>(std::clamp(0.5f - outside, 0.f, 1.f) * 255);
  return Color4B{grey, grey, grey, alpha};
}

void addDemoFrames() {
  addFrame("demo_button.png", 48, 48, [](float x, float y) { return roundedSquare(x, y, 48, 14, 255); });
  addFrame("demo_button_pressed.png", 48, 48, [](float x, float y) { return roundedSquare(x, y, 48, 14, 190); });
  addFrame("demo_tile.png", 32, 32, [](float x, float y) { return roundedSquare(x, y, 32, 6, 255); });
  addFrame("demo_star.png", 64, 64, [](float x, float y) {
    // Four points: the distance to the centre shrinks towards the diagonals.
    float dx = x - 32, dy = y - 32, angle = std::atan2(dy, dx);
    float reach = 14 + 16 * std::pow(std::fabs(std::cos(2 * angle)), 3.f);
    uint8_t alpha = std::hypot(dx, dy) < reach ? 255 : 0;
    return Color4B{255, 255, 255, alpha};
  });
}

class DemoLayer : public Layer {
 public:
  static DemoLayer* create() {
    auto* layer = new DemoLayer();
    if (!layer->build()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

  void onKeyReleased(KeyCode key) override {
    if (isBackKey(key)) Director::getInstance()->popScene();
  }

 private:
  bool build() {
    addDemoFrames();
    Layout layout = loadLayout("demo_layout");
    if (!layout.root) return false;
    addChild(layout.root.get());
    timeline_ = layout.timeline;
    layout.root->runAction(timeline_.get());
    setKeyboardEnabled(true);

    Node* header = layout.root->findByPath("Header");
    auto* arabic = TrueTypeLabel::create("مرحبا بالعالم", kArabicFont, 44, Size(560, 0), TextHAlignment::CENTER);
    arabic->setAnchorPoint(Vec2(0.5f, 0.5f));
    arabic->setPosition(307, 70);
    arabic->setColor(Color3B{250, 220, 120});
    header->addChild(arabic);
    auto* latin = TrueTypeLabel::create("Engine demo: sprites, labels, a clipping list and actions", kLatinFont, 20,
                                        Size(560, 0), TextHAlignment::CENTER);
    latin->setAnchorPoint(Vec2(0.5f, 0.5f));
    latin->setPosition(307, 10);
    header->addChild(latin);

    // Each list item gets its caption here: the layout's text kind is for bitmap fonts.
    auto* list = dynamic_cast<ui::ListView*>(layout.root->findByPath("List"));
    for (std::size_t i = 0; list && i < list->getItemCount(); ++i) {
      ui::Widget* item = list->getItem(i);
      auto* caption =
          TrueTypeLabel::create("Item " + std::to_string(i + 1) + "  البند " + std::to_string(i + 1), kLatinFont, 22);
      caption->setAnchorPoint(Vec2(0, 0.5f));
      caption->setPosition(16, item->getContentSize().height / 2);
      item->addChild(caption);
    }

    count_ = TrueTypeLabel::create("Taps: 0", kLatinFont, 24);
    count_->setAnchorPoint(Vec2(0.5f, 0.5f));
    count_->setPosition(307, 220);
    layout.root->addChild(count_);
    if (auto* button = dynamic_cast<ui::Button*>(layout.root->findByPath("Button_tap"))) {
      button->addTouchEventListener([this](Ref*, TouchEventType type) {
        if (type != TouchEventType::ENDED) return;
        count_->setString("Taps: " + std::to_string(++taps_));
        if (!timeline_->isPlaying()) timeline_->play("pulse");
      });
    }

    if (Node* spinner = layout.root->findByPath("Spinner"))
      spinner->runAction(RepeatForever::create(RotateBy::create(2, 360)));
    if (Node* mover = layout.root->findByPath("Mover")) {
      Vec2 left = mover->getPosition(), right(614 - left.x, left.y);
      mover->runAction(RepeatForever::create(
          Sequence::create({EaseBackOut::create(MoveTo::create(1, right)), DelayTime::create(0.5f),
                            EaseBackIn::create(MoveTo::create(1, left)), DelayTime::create(0.5f)})));
    }
    return true;
  }

  RefPtr<Timeline> timeline_;
  TrueTypeLabel* count_ = nullptr;  // child of the layout root
  int taps_ = 0;
};

}  // namespace

engine::Scene* createDemoScene() {
  DemoLayer* layer = DemoLayer::create();
  if (!layer) {
    engine::logError("demo: the layout demo_layout.json cannot be read");
    return nullptr;
  }
  engine::Scene* scene = engine::Scene::create();
  scene->addChild(layer);
  return scene;
}

}  // namespace demo
