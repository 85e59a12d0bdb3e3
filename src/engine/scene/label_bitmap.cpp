#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fntFile, float lineWidth,
                                 TextHAlignment align) {
  auto* label = new BitmapLabel();
  label->anchor_ = Vec2(0.5f, 0.5f);
  label->text_ = text;
  label->lineWidth_ = lineWidth;
  label->align_ = align;
  // A label whose font cannot be read stays empty rather than failing its caller.
  label->setBMFontFilePath(fntFile);
  label->relayout();
  label->autorelease();
  return label;
}

void BitmapLabel::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  relayout();
}

bool BitmapLabel::setBMFontFilePath(const std::string& fntFile) {
  std::shared_ptr<const BitmapFont> font = BitmapFont::load(fntFile);
  if (!font) return false;
  font_ = std::move(font);
  fntFile_ = fntFile;
  relayout();
  return true;
}

void BitmapLabel::setLineWidth(float w) {
  lineWidth_ = std::max(0.f, w);
  relayout();
}

void BitmapLabel::setAlignment(TextHAlignment a) {
  align_ = a;
  relayout();
}

float BitmapLabel::getLineHeight() const {
  return font_ ? static_cast<float>(font_->lineHeight) / static_cast<float>(font_->scale) : 0;
}

void BitmapLabel::relayout() {
  SceneContext::noteShownChange();
  quads_.clear();
  carets_.clear();
  if (!font_ || text_.empty()) {
    setContentSize(Size(lineWidth_, 0));
    return;
  }
  const BitmapFont& font = *font_;
  const float points = 1.0f / static_cast<float>(font.scale);  // the font's numbers are its pixels
  struct Placed {
    const BitmapFont::Glyph* glyph;
    float x;
    int line;
    std::size_t byte;  // where its character begins in the string
  };
  std::vector<Placed> placed;
  std::vector<float> lineWidths(1, 0);
  float pen = 0;
  bool lineHasText = false;
  char32_t previous = 0;
  auto newLine = [&] {
    lineWidths.push_back(0);
    pen = 0;
    lineHasText = false;
    previous = 0;
  };
  std::vector<std::size_t> byteOffsets;
  const std::u32string text = decodeUtf8(text_, &byteOffsets);
  // Places the k-th character at the pen; characters the font lacks are skipped.
  auto place = [&](std::size_t k) {
    const char32_t c = text[k];
    const BitmapFont::Glyph* g = font.glyph(c);
    if (!g) return;
    if (previous) pen += font.kerning(previous, c) * points;
    placed.push_back({g, pen, static_cast<int>(lineWidths.size()) - 1, byteOffsets[k]});
    pen += g->xadvance * points;
    previous = c;
  };
  auto advanceOf = [&](const std::u32string& s, std::size_t from, std::size_t to) {
    float w = 0;
    char32_t prev = 0;
    for (std::size_t k = from; k < to; ++k) {
      const BitmapFont::Glyph* g = font.glyph(s[k]);
      if (!g) continue;
      if (prev) w += font.kerning(prev, s[k]) * points;
      w += g->xadvance * points;
      prev = s[k];
    }
    return w;
  };

  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == U'\n') {
      newLine();
      ++i;
      continue;
    }
    // The spaces in front of a word, then the word.
    std::size_t spacesStart = i;
    while (i < text.size() && isSpace(text[i])) ++i;
    std::size_t wordStart = i;
    while (i < text.size() && text[i] != U'\n' && !isSpace(text[i])) ++i;
    if (wordStart == i) continue;  // spaces at the end of a line take no room
    // Greedy wrapping at spaces: a word that would pass the line width starts the next line
    // (and the spaces before it vanish). A word longer than a whole line stays on its own line.
    float spaceWidth = advanceOf(text, spacesStart, wordStart);
    float wordWidth = advanceOf(text, wordStart, i);
    if (lineWidth_ > 0 && lineHasText && pen + spaceWidth + wordWidth > lineWidth_ + 0.01f) {
      newLine();
    } else {
      for (std::size_t k = spacesStart; k < wordStart; ++k) place(k);
    }
    for (std::size_t k = wordStart; k < i; ++k) place(k);
    lineWidths.back() = pen;
    lineHasText = true;
  }

  float boxWidth = lineWidth_ > 0 ? lineWidth_ : *std::max_element(lineWidths.begin(), lineWidths.end());
  float lineHeight = font.lineHeight * points;
  float boxHeight = lineHeight * static_cast<float>(lineWidths.size());
  for (const Placed& p : placed) {
    const BitmapFont::Glyph& g = *p.glyph;
    float free = boxWidth - lineWidths[p.line];
    float shift = align_ == TextHAlignment::CENTER ? free / 2 : align_ == TextHAlignment::RIGHT ? free : 0;
    const float lineTop = boxHeight - p.line * lineHeight;
    carets_.push_back({p.byte, Rect(shift + p.x, lineTop - lineHeight, g.xadvance * points, lineHeight)});
    if (g.width == 0 || g.height == 0) continue;
    float top = lineTop - g.yoffset * points;
    quads_.push_back(
        Quad{Rect(shift + p.x + g.xoffset * points, top - g.height * points, g.width * points, g.height * points),
             Rect(g.x, g.y, g.width, g.height), g.page});
  }
  setContentSize(Size(boxWidth, boxHeight));
}

Rect BitmapLabel::getInkBounds() const {
  if (quads_.empty()) return Rect();
  Rect ink = quads_.front().dest;
  for (const Quad& q : quads_) ink = ink.unionWith(q.dest);
  return ink;
}

std::vector<Rect> BitmapLabel::rangeBoxes(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) const {
  std::vector<Rect> boxes;
  for (const auto& [begin, end] : ranges) {
    bool open = false;  // the last box is this range's, on the line of the last character
    for (const Caret& caret : carets_) {
      if (caret.byte < begin || caret.byte >= end) continue;
      if (open && caret.cell.maxY() == boxes.back().maxY()) {
        boxes.back() = boxes.back().unionWith(caret.cell);
      } else {
        boxes.push_back(caret.cell);
        open = true;
      }
    }
  }
  return boxes;
}

void BitmapLabel::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!font_) return;
  Color4B color{color_.r, color_.g, color_.b, opacity};
  for (const Quad& q : quads_) {
    Texture* page = font_->pages[q.page].get();
    float tw = static_cast<float>(page->width()), th = static_cast<float>(page->height());
    Vec2 corners[4] = {
        nodeToWorld.apply({q.dest.minX(), q.dest.minY()}), nodeToWorld.apply({q.dest.maxX(), q.dest.minY()}),
        nodeToWorld.apply({q.dest.maxX(), q.dest.maxY()}), nodeToWorld.apply({q.dest.minX(), q.dest.maxY()})};
    float u0 = q.src.minX() / tw, u1 = q.src.maxX() / tw, v0 = q.src.minY() / th, v1 = q.src.maxY() / th;
    Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    r.drawQuad(page, corners, uv, color);
  }
}

}  // namespace engine
