#include "render/ayat_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "render/arabic_sprite_pool.h"

using namespace engine;

namespace {
const char* kAtlasTexture = "res/glyphspacker.png";
const char* kAtlasFrames = "res/glyphspacker.plist";
const int kBatchCapacity = 1500;
// Where the letters and marks of a line lie within its 130 units, from its top (the glyph
// images are the line's height; nearly all ink falls between these).
constexpr float kWordInkTop = 14, kWordInkBottom = 104;

// The badge scales with the Arabic text; the number, centred in it, keeps its size within the
// badge, shrunk where needed so that its digits fit the dark middle disc of "ayyah_number.png",
// whose radius is 23 of the frame's 72 points.
float numberScaleInBadge(const BitmapLabel& number, const Size& badge) {
  const float radius = 23.f / 72.f * std::min(badge.width, badge.height);
  const Rect ink = number.getInkBounds();
  const Size box = number.getContentSize();
  // Measures from the centre of the content box, the point the label is anchored at, to the
  // farthest corner of the ink. A corner 24 across and 18 up is 30 away, so with a radius of 23
  // the scale is 23 / 30 = 0.77. The number is never enlarged.
  float farthest = 0;
  for (float x : {ink.minX(), ink.maxX()}) {
    for (float y : {ink.minY(), ink.maxY()}) {
      farthest = std::max(farthest, std::hypot(x - box.width / 2, y - box.height / 2));
    }
  }
  return farthest > radius ? radius / farthest : 1.f;
}

}  // namespace

AyatView* AyatView::create(const AyahStyle& style, ArabicSpritePool& pool) {
  auto* view = new AyatView(style, pool);
  view->autorelease();
  return view;
}

AyatView::AyatView(const AyahStyle& style, ArabicSpritePool& pool) : style_(style), pool_(pool) {
  log("====== AyatView() 0");
  scale = style_.arabicZoom;
  log("====== AyatView() 1");

  numberBadge = Sprite::createWithSpriteFrameName("ayyah_number.png");
  numberBadge->setAnchorPoint(Vec2(1, 1));
  addChild(numberBadge, 5);
  log("====== AyatView() 2");

  // Beside the badge, on the side the line goes on: the ribbon's top at the badge's top.
  bookmarkMark = Sprite::createWithSpriteFrameName("bookmark_mark.png");
  bookmarkMark->setName("BookmarkMark");
  bookmarkMark->setAnchorPoint(Vec2(1, 1));
  bookmarkMark->setPosition(-2, numberBadge->getContentSize().height - 4);
  bookmarkMark->setVisible(false);
  numberBadge->addChild(bookmarkMark);

  numberLabel = BitmapLabel::create("1", style_.numberFont, 0, TextHAlignment::LEFT);
  numberLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
  numberLabel->setScale(0.8f);
  numberLabel->setVisible(false);
  addChild(numberLabel, 5);
  log("====== AyatView() 3");
  log("====== AyatView() 4");

  loadGlyphAtlas();
  glyphBatch = SpriteBatchNode::create(kAtlasTexture, kBatchCapacity);
  addChild(glyphBatch, 0);
  log("====== AyatView() 5");
  log("====== AyatView() 6");
}

void AyatView::loadGlyphAtlas() {
  // Once for the whole run.
  if (!TextureCache::getInstance()->getTextureForKey(kAtlasTexture)) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlasFrames);
  }
}

AyatView::~AyatView() {
  // The pool keeps every sprite it made for good, so sprites not given back here could never be
  // reached again: they would be lost to the pool and leak.
  removeFromView();
}

void AyatView::removeFromView() {
  numberBadge->setVisible(false);
  glyphBatch->removeAllChildrenWithCleanup(true);
  for (auto& sprite : glyphSprites) pool_.addToPool(sprite.get());
  glyphSprites.clear();
  wordBoxes.clear();
}

void AyatView::generateAyatINA2(bool showNumber) {
  removeFromView();
  height = 0;
  if (!ayat) return;

  const float s = scale;
  const Vec2 markAnchor = style_.mushafType == 1 ? Vec2(0.5f, 0) : Vec2(0.5f, 0.5f);
  float L = width - 10;  // where the next word begins on the current line
  float Y = -20 * s;     // top of the current line
  std::vector<Sprite*> wordSprites;

  for (std::size_t wi = 0; wi < ayat->words.size(); ++wi) {
    const NewWords& word = *ayat->words[wi];
    float P = L;  // pen: where the next letter of the word goes
    float W = 0;  // width of the word
    wordSprites.clear();
    Rect letters;  // around the word's letters

    for (std::size_t li = 0; li < word.huruf.size(); ++li) {
      const NewHuruf& letter = *word.huruf[li];
      Sprite* g = pool_.createArabicSprite(letter.glyph);
      glyphSprites.emplace_back(g);
      g->setAnchorPoint(Vec2(1, 1));
      g->setColor(style_.colorOf(letter.tajweedType));
      g->setPosition(P, Y);
      g->setScale(s);
      glyphBatch->addChild(g);
      wordSprites.push_back(g);
      letters = li == 0 ? g->getBoundingBox() : letters.unionWith(g->getBoundingBox());

      const float glyphWidth = g->getContentSize().width;
      P -= glyphWidth * s;
      if (letter.glyph == 175 && letter.containsTandaBaca(244)) P -= 2 * s;

      for (const auto& mark : letter.tandaBaca) {
        Sprite* m = pool_.createArabicSprite(mark->glyph);
        wordSprites.push_back(m);
        m->setScale(s);
        glyphSprites.emplace_back(m);
        m->setColor(style_.colorOf(mark->tajweedType));
        m->setAnchorPoint(markAnchor);
        m->setPosition(g->getPositionX() + mark->offsetX * s, g->getPositionY() + mark->offsetY * s);
        glyphBatch->addChild(m);
      }

      const bool lastLetter = li + 1 == word.huruf.size();
      if (letter.containsTandaBaca(251) && (letter.glyph == 176 || letter.glyph == 62) &&
          (lastLetter || word.huruf[li + 1]->glyph != 164)) {
        P -= 10 * s;
      }
      if (letter.containsTandaBacaTambahan()) {
        P -= 20 * s;
        W += 20 * s;
      }
      W += glyphWidth * s;
    }

    // A word that would leave less than 45 units to its left starts the next line.
    if (L - W - 5 < 40) {
      const float D = (width - 10) - L;
      L = width - 10;
      Y -= 130 * s;
      for (Sprite* sprite : wordSprites) sprite->setPosition(sprite->getPosition() + Vec2(D, -130 * s));
      letters.origin.x += D;
    }
    wordBoxes.push_back(
        Rect(letters.minX(), Y - kWordInkBottom * s, letters.size.width, (kWordInkBottom - kWordInkTop) * s));

    const bool lastWord = wi + 1 == ayat->words.size();
    if (!lastWord) {
      L -= W + 15 * s;
    } else if (ayat->ayahNumber > 0) {
      const NewHuruf* lastLetter = word.huruf.empty() ? nullptr : word.huruf.back().get();
      if (!lastLetter || lastLetter->containsTandaBaca(73)) W += 15 * s;
      if (showNumber) {
        const float O = W + 10 * s;
        numberBadge->setScale(s);
        numberBadge->setVisible(true);
        bookmarkMark->setVisible(bookmarked);
        if (numberBadge->getParent() != this) {
          RefPtr<Sprite> keep(numberBadge);
          numberBadge->removeFromParentAndCleanup(false);
          addChild(numberBadge, 5);
        }
        numberBadge->setPosition(L - O, Y);
        numberLabel->setVisible(true);
        if (numberLabel->getParent() != numberBadge) {
          RefPtr<BitmapLabel> keep(numberLabel);
          numberLabel->removeFromParentAndCleanup(false);
          numberBadge->addChild(numberLabel, 5);
        }
        numberLabel->setString(std::to_string(ayat->ayahNumber));
        const Size badgeSize = numberBadge->getContentSize();
        numberLabel->setScale(numberScaleInBadge(*numberLabel, badgeSize));
        numberLabel->setPosition(badgeSize.width / 2, badgeSize.height / 2);
        const float E = O + badgeSize.width * s;
        if (L - E > 40) {
          L -= E + 20;
        } else {
          // The badge opens a new line; its width enters unscaled here.
          Y -= 130 * s;
          const float N = width - 10;
          numberBadge->setPosition(N, Y);
          L = N - badgeSize.width;
        }
      }
    }
    ayat->generated = true;
  }

  height = std::fabs(std::trunc(Y)) + 130 * s;
  ayat->height = height;
  ayat->generated = true;
}
