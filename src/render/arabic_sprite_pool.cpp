#include "render/arabic_sprite_pool.h"

#include <string>

#include "engine/base/log.h"

using namespace engine;

ArabicSpritePool::~ArabicSpritePool() {
  // Drops the pool's reference on every idle sprite; sprites still in use are their holders'.
  for (auto& slot : slots) {
    for (Sprite* sprite : slot) sprite->release();
  }
}

Sprite* ArabicSpritePool::makeSprite(int glyph) {
  // A glyph without an atlas frame draws nothing.
  Sprite* sprite = Sprite::createWithSpriteFrameName(std::to_string(glyph) + ".png");
  sprite->setUserObject(IntValue::create(glyph));
  const int slot = glyph - firstGlyph;
  if (slot >= 0 && slot < static_cast<int>(slots.size())) {
    sprite->retain();  // the pool's reference, kept until the pool lets the sprite go
  } else {
    logWarn("ArabicSpritePool: glyph %d is outside the pool's range; it is not kept", glyph);
  }
  ++made;
  return sprite;
}

Sprite* ArabicSpritePool::createArabicSprite(int glyph) {
  const int slot = glyph - firstGlyph;
  if (slot >= 0 && slot < static_cast<int>(slots.size()) && !slots[slot].empty()) {
    Sprite* sprite = slots[slot].back();
    slots[slot].pop_back();
    --idle;
    return sprite;
  }
  return makeSprite(glyph);
}

void ArabicSpritePool::addToPool(Sprite* sprite) {
  auto* id = dynamic_cast<IntValue*>(sprite->getUserObject());
  const int slot = id ? id->value - firstGlyph : -1;
  if (slot < 0 || slot >= static_cast<int>(slots.size())) {
    return;  // made outside the pool's range: its holders release it
  }
  if (idle >= kMostIdle) {
    sprite->release();  // the pool's reference; its last holder frees it
    return;
  }
  slots[slot].push_back(sprite);
  ++idle;
}
