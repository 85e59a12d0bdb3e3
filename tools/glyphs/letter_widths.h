// Whole-pixel widths for the letters' atlas frames.
#pragma once

#include <map>
#include <vector>

#include "glyph_ids.h"

namespace glyphs {

// The ayah view advances by whole frame widths, so each letter of a word lands off its exact
// place by the sum of the rounding errors of the letters before it, and in words of many
// narrow letters those errors pile up. Two remedies, together:
// - The letters that matter most (often used, far from a whole pixel) get a second frame, the
//   same image one pixel wider or narrower; each occurrence takes the frame that keeps its
//   word's running error smallest.
// - The other letters start at the nearest pixel and move by one pixel while that lowers the
//   error over every word of the text (squared, and much more beyond one pixel).
struct LetterWidths {
  std::map<GlyphKey, double> advance;  // exact, in pixels
  std::map<GlyphKey, int> width;
  std::map<GlyphKey, int> alternate;  // the second width of the letters that have one

  // The width for the next letter of a word, given the running error so far (the sum of
  // width minus advance over the letters before it); updates the running error.
  int next(const GlyphKey& letter, double& runningError) const;
};

LetterWidths chooseLetterWidths(const std::map<GlyphKey, double>& advances,
                                const std::vector<std::vector<GlyphKey>>& words, size_t maxAlternates);

}  // namespace glyphs
