#pragma once
// Draws one ayah from glyph sprites: words right to left, letters right to left, each reading
// mark at its stored offset from its letter, every glyph in its tajweed colour, words wrapped
// onto lines of `width`, closed by the ayah-number badge. The origin is the block's top-left
// corner; the text lies at negative y.
#include <vector>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "quran/new_ayat.h"
#include "render/ayah_style.h"

class ArabicSpritePool;

class AyatView : public engine::Node {
 public:
  // A view drawn in `style` with glyph sprites from `pool`, which both must outlive it (the
  // style's changes show at the next layout).
  static AyatView* create(const AyahStyle& style, ArabicSpritePool& pool);
  // Loads the glyph atlas unless it is loaded (the first view does it otherwise).
  static void loadGlyphAtlas();
  AyatView(const AyahStyle& style, ArabicSpritePool& pool);
  ~AyatView() override;
  const char* kind() const override { return "ayatview"; }

  void setAyat(NewAyat* a) { ayat = a; }
  const NewAyat* getAyat() const { return ayat; }
  void setWidth(float w) { width = w; }
  float getHeight() const { return height; }
  // Gives every glyph sprite back to the pool and hides the badge.
  void removeFromView();
  // Lays the ayah out; `showNumber` closes it with the number badge.
  void generateAyatINA2(bool showNumber);

  engine::Sprite* getNumberBadge() const { return numberBadge; }
  engine::BitmapLabel* getNumberLabel() const { return numberLabel; }
  engine::SpriteBatchNode* getGlyphBatch() const { return glyphBatch; }
  const std::vector<engine::RefPtr<engine::Sprite>>& getGlyphSprites() const { return glyphSprites; }

  engine::Sprite* getBookmarkMark() const { return bookmarkMark; }
  // Where each word lies after the last layout, in reading order: across its letters, down the
  // band of its line that holds the letters and their marks; in the view's coordinates.
  const std::vector<engine::Rect>& getWordBoxes() const { return wordBoxes; }

  float width = 0;
  float height = 0;
  float scale = 1;
  bool bookmarked = false;  // a ribbon beside the number badge

 private:
  engine::Sprite* numberBadge = nullptr;
  engine::Sprite* bookmarkMark = nullptr;  // a child of the badge
  engine::BitmapLabel* numberLabel = nullptr;
  engine::SpriteBatchNode* glyphBatch = nullptr;
  std::vector<engine::RefPtr<engine::Sprite>> glyphSprites;
  std::vector<engine::Rect> wordBoxes;
  NewAyat* ayat = nullptr;  // not owned
  const AyahStyle& style_;
  ArabicSpritePool& pool_;
};
