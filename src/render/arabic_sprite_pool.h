#pragma once
// The only maker of glyph sprites: one last-in-first-out stack of idle sprites per glyph id, so
// that laying an ayah out again reuses the sprites of earlier layouts instead of making new ones.
// It keeps at most kMostIdle idle sprites (about two screens of ayahs); one given back past that
// is let go. Every ayah view is given the pool it takes its sprites from; the app has one.
#include <vector>

#include "engine/scene/sprite.h"

class ArabicSpritePool {
 public:
  ArabicSpritePool() = default;
  // Lets go of the idle sprites; no ayah view may hold pool sprites any more.
  ~ArabicSpritePool();
  ArabicSpritePool(const ArabicSpritePool&) = delete;
  ArabicSpritePool& operator=(const ArabicSpritePool&) = delete;

  // An idle sprite of the glyph, or a new one from the atlas frame "<glyph>.png". A reused sprite
  // keeps the anchor, colour, scale and position it had when it was given back.
  engine::Sprite* createArabicSprite(int glyph);
  // Puts a sprite made by the pool back on the stack of its glyph (read from its user object).
  void addToPool(engine::Sprite* sprite);

  // Number of sprites the pool has made so far, and of those waiting on its stacks.
  long spritesMade() const { return made; }
  long idleSprites() const { return idle; }

  static constexpr long kMostIdle = 3000;
  const int firstGlyph = 32;
  // Slot k: idle sprites of glyph firstGlyph + k. The pool's own reference on every sprite it made
  // is taken when the sprite is made and dropped when the pool lets it go or with the pool, so
  // the slots borrow.
  std::vector<std::vector<engine::Sprite*>> slots = std::vector<std::vector<engine::Sprite*>>(256);

 private:
  engine::Sprite* makeSprite(int glyph);
  long made = 0;
  long idle = 0;
};
