// Any text as a layout file: it is refused with a log line or read into a node tree whose
// animations play without touching a missing node, and dropping the layout frees every object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/run/test_support.h"
#include "engine/scene/sprite.h"
#include "engine/ui/layout.h"

namespace {

// Builds the layout, plays each of its animations to the end, and drops it again.
void readAndPlay(const std::string& text) {
  {
    engine::Layout layout = engine::parseLayout(text, "fuzz.json");
    if (layout.root) {
      if (!layout.timeline) std::abort();
      layout.timeline->startWithTarget(layout.root.get());
      for (const std::string& name : layout.timeline->getAnimationNames()) {
        if (!layout.timeline->play(name)) std::abort();
        for (int frame = 0; frame < 4; ++frame) layout.timeline->step(0.25f);
      }
    }
  }
  engine::AutoreleasePool::drain();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Widgets need a running engine; the seeds name the one sprite frame "fuzz.png". Bad input logs
  // a line per fault, and printing them would only slow the search down.
  static const bool ready = [] {
    engine::testing::initHeadless();
    engine::setLogSink([](engine::LogLevel, const char*, void*) {}, nullptr);
    std::vector<uint8_t> pixels(16 * 16 * 4, 255);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create(engine::Texture::createFromRGBA(pixels.data(), 16, 16), engine::Rect(0, 0, 16, 16),
                                    engine::Vec2(), engine::Size(16, 16)),
        "fuzz.png");
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The first read may fill the engine's caches (fonts, atlases); a second read of the same text
  // must leave nothing behind.
  readAndPlay(text);
  const long before = engine::Ref::liveCount();
  readAndPlay(text);
  if (engine::Ref::liveCount() != before) std::abort();
  return 0;
}
