/*
 * Numbers the distinct glyphs of the text while holding back the ids that the ayah view treats
 * specially. allocateIds first hands widened ids to the widened marks, then gives the free ids to
 * the remaining keys in ascending order. Both passes fill the same map, so a key placed by the
 * first is passed over by the second.
 */
#include "glyph_ids.h"

#include <algorithm>

namespace glyphs {

const std::vector<int>& widenedMarkIds() {
  static const std::vector<int> ids = {58,  71,  72,  74,  75,  76,  77,  78,  79,  80, 102,
                                       103, 106, 107, 121, 123, 124, 125, 215, 126, 127};
  return ids;
}

const std::set<int>& unusedMarkIds() {
  static const std::set<int> ids = {244, 251};
  return ids;
}

size_t availableIds(size_t widenedMarks) {
  // The range holds 224 ids; without the 2 unused and 21 widened ones 201 remain, so 5 widened
  // marks make 206.
  size_t all = kLastGlyphId - kFirstGlyphId + 1;
  return all - unusedMarkIds().size() - widenedMarkIds().size() + widenedMarks;
}

bool allocateIds(const std::set<GlyphKey>& keys, const std::set<GlyphKey>& widenedMarks, std::map<GlyphKey, int>& ids,
                 std::string& error) {
  const std::vector<int>& widened = widenedMarkIds();
  if (widenedMarks.size() > widened.size()) {
    error = "more widened marks than widened ids";
    return false;
  }
  ids.clear();
  size_t nextWidened = 0;
  for (const GlyphKey& key : widenedMarks) ids[key] = widened[nextWidened++];

  int next = kFirstGlyphId;
  auto isSpecial = [&](int id) {
    return unusedMarkIds().count(id) > 0 || std::find(widened.begin(), widened.end(), id) != widened.end();
  };
  for (const GlyphKey& key : keys) {
    if (ids.count(key) > 0) continue;
    while (next <= kLastGlyphId && isSpecial(next)) ++next;
    if (next > kLastGlyphId) {
      error = std::to_string(keys.size()) + " distinct glyphs do not fit the ids " + std::to_string(kFirstGlyphId) +
              ".." + std::to_string(kLastGlyphId);
      return false;
    }
    ids[key] = next++;
  }
  return true;
}

}  // namespace glyphs
