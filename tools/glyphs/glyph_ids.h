// Which atlas id each distinct glyph of the text gets.
#pragma once

#include <compare>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace glyphs {

inline constexpr int kFirstGlyphId = 32;
inline constexpr int kLastGlyphId = 255;

// A distinct glyph: the font glyph and the code points it writes. Two code points drawn with
// the same font glyph get two ids, so that every id decodes to exactly one text. A letter that
// the font sets with another advance or offset in some context gets an id of its own for it,
// and a letter may have a second frame of another width (variant 1, see letter_widths.h).
struct GlyphKey {
  bool mark = false;
  std::u32string codePoints;
  unsigned fontGlyph = 0;
  int advance = 0;  // letters: advance and offsets in 1/64 pixel
  int offsetX = 0;
  int offsetY = 0;
  int variant = 0;
  auto operator<=>(const GlyphKey&) const = default;
};

// The ids of the marks for which the ayah view leaves 20 extra units after their letter, in
// the order the app lists them.
const std::vector<int>& widenedMarkIds();

// Ids the ayah view moves letters for: a letter 175 with mark 244 steps back 2 units, and a
// mark 251 on letter 176 or 62 adds 10 units unless 164 follows. No glyph should get such a
// treatment, so marks 244 and 251 stay unused, which leaves 175, 176, 62 and 164 free.
const std::set<int>& unusedMarkIds();

// How many ids allocateIds can give when widenedMarks glyphs take widened ids.
size_t availableIds(size_t widenedMarks);

// Gives ids in key order (letters, then marks, each by code points), skipping the ids the
// ayah view treats specially. widenedMarks get the widened ids: they must be marks that only
// ever sit on the last letter of a word, where the extra room falls between words. Returns
// false when the ids run out.
bool allocateIds(const std::set<GlyphKey>& keys, const std::set<GlyphKey>& widenedMarks, std::map<GlyphKey, int>& ids,
                 std::string& error);

}  // namespace glyphs
