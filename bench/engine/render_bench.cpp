// Frames of the software renderer (headless) with many glyph-sized sprites, as the reading page
// draws them, and with one long Pango label being laid out and rendered again.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

// A 64x64 atlas of 16 glyph-like frames (16x16, soft edges) made in memory.
void makeGlyphFrames() {
  static bool made = false;
  if (made) return;
  made = true;
  engine::testing::initHeadless();
  std::vector<uint8_t> rgba(64 * 64 * 4, 255);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) rgba[(y * 64 + x) * 4 + 3] = static_cast<uint8_t>((x * 37 + y * 11) % 256);
  Texture* texture = TextureCache::getInstance()->addRGBA("bench-glyphs", rgba.data(), 64, 64);
  for (int i = 0; i < 16; ++i) {
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(i % 4 * 16, i / 4 * 16, 16, 16), Vec2(1, 2), Size(18, 20));
    SpriteFrameCache::getInstance()->addSpriteFrame(frame, "g" + std::to_string(i));
  }
}

// `state.range(0)` glyph sprites in rows over the screen, tinted, inside a clipped list; `range(1)`
// non-zero scrolls the list every frame.
void BM_GlyphFrame(benchmark::State& state) {
  makeGlyphFrames();
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  auto* clip = ClippingRectNode::create(Rect(0, 0, 614, 1024));
  scene->addChild(clip);
  Node* list = Node::create();
  clip->addChild(list);
  for (int i = 0; i < state.range(0); ++i) {
    Sprite* glyph = Sprite::createWithSpriteFrameName("g" + std::to_string(i % 16));
    glyph->setPosition(10 + (i % 34) * 17.5f, 1000 - (i / 34) * 22.f);
    glyph->setColor(i % 7 == 0 ? Color3B{200, 40, 40} : Color3B{20, 20, 20});
    list->addChild(glyph);
  }
  for (auto _ : state) {
    if (state.range(1)) list->setPositionY(list->getPositionY() + 1);
    Director::getInstance()->drawScene();  // a frame step would skip the unchanged frames
  }
  state.counters["draw_calls"] = Director::getInstance()->getRenderer()->drawCallsLastFrame();
  Director::getInstance()->runWithScene(Scene::create());
  AutoreleasePool::drain();
}
BENCHMARK(BM_GlyphFrame)->Args({2000, 0})->Args({2000, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

// A frame whose glyph sprites take a tint not drawn before (the first frame of a page in new
// colours): the software renderer makes a tinted copy of each frame's rectangle first.
void BM_FirstFrameInNewTint(benchmark::State& state) {
  makeGlyphFrames();
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  std::vector<Sprite*> glyphs;
  for (int i = 0; i < 200; ++i) {
    glyphs.push_back(Sprite::createWithSpriteFrameName("g" + std::to_string(i % 16)));
    glyphs.back()->setPosition(10 + (i % 34) * 17.5f, 1000 - (i / 34) * 22.f);
    scene->addChild(glyphs.back());
  }
  int tint = 0;
  for (auto _ : state) {
    ++tint;
    const Color3B color{static_cast<uint8_t>(tint), static_cast<uint8_t>(tint >> 8), 90};
    for (Sprite* glyph : glyphs) glyph->setColor(color);
    Director::getInstance()->drawScene();
  }
  Director::getInstance()->runWithScene(Scene::create());
  AutoreleasePool::drain();
}
BENCHMARK(BM_FirstFrameInNewTint)->Unit(benchmark::kMicrosecond);

// A translation-sized paragraph measured and rendered again (what a new list item costs).
void BM_TrueTypeParagraph(benchmark::State& state) {
  makeGlyphFrames();
  std::string text;
  for (int i = 0; i < 12; ++i) text += "Segala puji bagi Allah yang telah menurunkan Kitab kepada hamba-Nya. ";
  int n = 0;
  for (auto _ : state) {
    TrueTypeLabel* label = TrueTypeLabel::create(text + std::to_string(n++), "Sans", 22, Size(560, 0));
    Scene* scene = Scene::create();
    scene->addChild(label);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoopStep(1.0f / 60);
  }
}
BENCHMARK(BM_TrueTypeParagraph)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
