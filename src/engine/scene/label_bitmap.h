#pragma once
// Text nodes drawn from bitmap fonts (BMFont text format).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_alignment.h"

namespace engine {

class BitmapFont;  // parsed .fnt file, cached by file name

// Text laid out from a bitmap font: UTF-8, wraps at the line width (0 = no limit) at spaces,
// lines aligned left/centre/right. A character the font lacks is skipped. Content size is the
// laid-out text's size; the colour tints the glyphs.
class BitmapLabel : public Node {
 public:
  static BitmapLabel* create(const std::string& text, const std::string& fntFile, float lineWidth = 0,
                             TextHAlignment align = TextHAlignment::LEFT);
  const char* kind() const override { return "label"; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Loads another font; false (with a log line, keeping the old one) when it cannot be read.
  bool setBMFontFilePath(const std::string& fntFile);
  const std::string& getBMFontFilePath() const { return fntFile_; }
  void setLineWidth(float w);  // alias: setMaxLineWidth
  void setMaxLineWidth(float w) { setLineWidth(w); }
  float getLineWidth() const { return lineWidth_; }
  void setAlignment(TextHAlignment a);
  // Line height of the font, in font units (before scale).
  float getLineHeight() const;
  // The box around the drawn glyphs (their ink, not the line's height), in the label's content
  // coordinates; empty when nothing is drawn.
  Rect getInkBounds() const;
  // Where the characters of each range [begin, end) of the string's bytes lie, one box for each
  // line a range is on: from the first one's pen position to the last one's advance, the line's
  // full height; in content coordinates. Characters the font lacks and spaces lost at a line break
  // take no room.
  std::vector<Rect> rangeBoxes(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) const;

  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void relayout();
  struct Quad {
    Rect dest;
    Rect src;
    int page;
  };
  std::string text_, fntFile_;
  std::shared_ptr<const BitmapFont> font_;
  float lineWidth_ = 0;
  TextHAlignment align_ = TextHAlignment::LEFT;
  std::vector<Quad> quads_;
  struct Caret {
    std::size_t byte;  // where the character begins in the string
    Rect cell;         // its advance across, the line's height
  };
  std::vector<Caret> carets_;  // every placed character, in the string's order
};

}  // namespace engine
