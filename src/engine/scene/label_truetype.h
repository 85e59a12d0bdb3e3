#pragma once
// Text nodes shaped with Pango from TrueType fonts.
#include <string>
#include <utility>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text_alignment.h"

namespace engine {

// Text shaped and laid out by Pango/Cairo from a font file (with fontconfig fallback for scripts
// the font lacks): any script, bidi. Dimensions width 0 = no wrap; height 0 = as tall as needed.
// Measured when the text, font, size or box change and rendered (as white coverage, tinted by the
// node colour when drawn) at the next draw. `fontFile` may also be a fontconfig family name.
class TrueTypeLabel : public Node {
 public:
  static TrueTypeLabel* create(const std::string& text, const std::string& fontFile, float fontSize,
                               const Size& dimensions = Size(0, 0), TextHAlignment h = TextHAlignment::LEFT,
                               TextVAlignment v = TextVAlignment::TOP);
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
  const Size& getContentSize() const;  // lays out first if needed
  // Where the characters of each range [begin, end) of the string's bytes lie, in content
  // coordinates: a box for each line (and each run of one direction) a range is on, the line's
  // full height. The text is laid out once for all of them.
  std::vector<Rect> rangeBoxes(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) const;

  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void measure();
  // Renders the texture at `outputScale` pixels per point when the text or the scale changed.
  void relayoutIfNeeded(float outputScale) const;
  std::string text_, fontFile_, fontFamily_;
  Rect inkRect_;  // where the rendered texture goes, in node space (ink may overhang the box)
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  mutable bool dirty_ = true;
  mutable float renderedScale_ = 0;  // pixels per point of texture_
  mutable RefPtr<Texture> texture_;
};

}  // namespace engine
