#include "word_drawing.h"

#include <algorithm>
#include <cmath>

#include "glyph_ids.h"
#include "word_shaper.h"

namespace glyphs {

namespace {

constexpr uint8_t kInk = 128;

bool carriesMark(const LetterRecord& letter, int glyph) {
  return std::any_of(letter.marks.begin(), letter.marks.end(), [&](const MarkRecord& m) { return m.glyph == glyph; });
}

bool carriesWidenedMark(const LetterRecord& letter) {
  const std::vector<int>& widened = widenedMarkIds();
  return std::any_of(letter.marks.begin(), letter.marks.end(), [&](const MarkRecord& m) {
    return std::find(widened.begin(), widened.end(), m.glyph) != widened.end();
  });
}

// The pen step the ayah view takes after a letter beyond its frame width (its fixed rules).
int extraStep(const WordRecords& word, size_t index) {
  const LetterRecord& letter = word[index];
  int step = 0;
  if (letter.glyph == 175 && carriesMark(letter, 244)) step += 2;
  if (carriesMark(letter, 251) && (letter.glyph == 176 || letter.glyph == 62) &&
      (index + 1 == word.size() || word[index + 1].glyph != 164)) {
    step += 10;
  }
  if (carriesWidenedMark(letter)) step += 20;
  return step;
}

void drawFrame(const AtlasFrame& frame, const Image& atlas, int left, int top, Canvas& canvas) {
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      int ax = frame.x + x, ay = frame.y + y;
      if (ax < 0 || ay < 0 || ax >= atlas.width || ay >= atlas.height) continue;
      uint8_t value = atlas.rgba[(static_cast<size_t>(ay) * atlas.width + ax) * 4 + 3];
      canvas.blend(left + frame.offsetX + x, top + frame.offsetY + y, value);
    }
  }
}

}  // namespace

void Canvas::blend(int x, int y, uint8_t value) {
  if (x < 0 || y < 0 || x >= width || y >= height || value == 0) return;
  uint8_t& dst = alpha[static_cast<size_t>(y) * width + x];
  dst = static_cast<uint8_t>(value + (dst * (255 - value) + 127) / 255);
}

int recordsWidth(const WordRecords& word, const AtlasFrames& frames) {
  int width = 0;
  for (size_t i = 0; i < word.size(); ++i) {
    auto frame = frames.find(word[i].glyph);
    if (frame != frames.end()) width += frame->second.contentWidth;
    width += extraStep(word, i);
  }
  return width;
}

void drawRecords(const WordRecords& word, const AtlasFrames& frames, const Image& atlas, MarkAnchor anchor, int right,
                 int top, Canvas& canvas) {
  int pen = right;
  for (size_t i = 0; i < word.size(); ++i) {
    const LetterRecord& letter = word[i];
    auto frame = frames.find(letter.glyph);
    if (frame == frames.end()) continue;
    const AtlasFrame& box = frame->second;
    drawFrame(box, atlas, pen - box.contentWidth, top, canvas);
    for (const MarkRecord& mark : letter.marks) {
      auto markFrame = frames.find(mark.glyph);
      if (markFrame == frames.end()) continue;
      const AtlasFrame& markBox = markFrame->second;
      // The mark's point, y down; the sprite's anchor sits on it.
      int pointX = pen + mark.offsetX;
      int pointY = top - mark.offsetY;
      int left = pointX - markBox.contentWidth / 2;
      int markTop =
          anchor == MarkAnchor::BottomCentre ? pointY - markBox.contentHeight : pointY - markBox.contentHeight / 2;
      drawFrame(markBox, atlas, left, markTop, canvas);
    }
    pen -= box.contentWidth + extraStep(word, i);
  }
}

void drawShaped(const FontFace& font, const DisplayWord& word, double right, double top, int ascent, Canvas& canvas) {
  for (const ShapedGlyph& glyph : shapeDisplayWord(font, word)) {
    double originX = right + glyph.x;
    double originY = top + ascent - glyph.y;  // y down
    double wholeX = std::floor(originX), wholeY = std::floor(originY);
    GlyphBitmap bitmap = font.render(glyph.fontGlyph, originX - wholeX, -(originY - wholeY));
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        canvas.blend(static_cast<int>(wholeX) + bitmap.left + x, static_cast<int>(wholeY) - bitmap.top + y,
                     bitmap.at(x, y));
      }
    }
  }
}

double inkAgreement(const Canvas& a, const Canvas& b) {
  auto inkNear = [](const Canvas& canvas, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < canvas.width && ny < canvas.height && canvas.at(nx, ny) >= kInk) {
          return true;
        }
      }
    }
    return false;
  };
  long ink = 0, matched = 0;
  for (const auto& [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    for (int y = 0; y < from->height; ++y) {
      for (int x = 0; x < from->width; ++x) {
        if (from->at(x, y) < kInk) continue;
        ++ink;
        if (inkNear(*to, x, y)) ++matched;
      }
    }
  }
  return ink == 0 ? 1.0 : static_cast<double>(matched) / ink;
}

}  // namespace glyphs
