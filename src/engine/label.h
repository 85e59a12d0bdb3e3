#pragma once
// Text nodes: bitmap-font labels (BMFont text format) and TrueType labels shaped with Pango.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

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

  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void relayout();
  struct Quad { Rect dest; Rect src; int page; };
  std::string text_, fntFile_;
  std::shared_ptr<const BitmapFont> font_;
  float lineWidth_ = 0;
  TextHAlignment align_ = TextHAlignment::LEFT;
  std::vector<Quad> quads_;
};

// Text shaped and laid out by Pango/Cairo from a font file (with fontconfig fallback for scripts
// the font lacks): any script, bidi. Dimensions width 0 = no wrap; height 0 = as tall as needed.
// Measured when the text, font, size or box change and rendered (as white coverage, tinted by the
// node colour when drawn) at the next draw. `fontFile` may also be a fontconfig family name.
class TrueTypeLabel : public Node {
 public:
  static TrueTypeLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                               const Size& dimensions = Size(0, 0),
                               TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP);
  TrueTypeLabel();
  ~TrueTypeLabel() override;
  const char* kind() const override { return "label"; }
  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setFontFile(const std::string& fontFile);
  void setDimensions(const Size& d);
  void setAlignment(TextHAlignment h, TextVAlignment v);
  // Text colour (the node colour tints the rendered text the same way).
  void setTextColor(const Color3B& c) { setColor(c); }
  void setColor(const Color3B& c) override;
  const Size& getContentSize() const;  // lays out first if needed

  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void measure();
  void relayoutIfNeeded() const;
  std::string text_, fontFile_, fontFamily_;
  Rect inkRect_;  // where the rendered texture goes, in node space (ink may overhang the box)
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  mutable bool dirty_ = true;
  mutable RefPtr<Texture> texture_;
};

}  // namespace engine
