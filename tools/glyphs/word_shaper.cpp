#include "word_shaper.h"

#include <algorithm>

#include <hb.h>

namespace glyphs {

const char* const kShapingFeatures = "-kern,-liga,-dlig";

namespace {

std::vector<hb_feature_t> parsedFeatures() {
  std::vector<hb_feature_t> features;
  std::string list = kShapingFeatures;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    hb_feature_t feature;
    if (hb_feature_from_string(list.c_str() + start, static_cast<int>(end - start), &feature)) {
      features.push_back(feature);
    }
    start = end + 1;
  }
  return features;
}

// Gives each code point of the word to one glyph: the glyph that carries its cluster, or, when
// the font composed it into the glyph of a code point before it (alef and maddah into alef with
// maddah above, for one), the glyph with the nearest cluster before it.
void assignCodePoints(const std::u32string& word, const std::vector<int>& clusters, std::vector<ShapedGlyph>& glyphs) {
  for (size_t i = 0; i < word.size(); ++i) {
    int owner = -1;
    for (size_t g = 0; g < glyphs.size() && owner < 0; ++g) {
      if (clusters[g] == static_cast<int>(i)) owner = static_cast<int>(g);
    }
    int before = -1;
    for (size_t g = 0; owner < 0 && g < glyphs.size(); ++g) {
      if (clusters[g] < static_cast<int>(i) && (before < 0 || clusters[g] > clusters[before])) {
        before = static_cast<int>(g);
      }
    }
    if (owner < 0) owner = before;
    if (owner < 0) owner = 0;
    glyphs[owner].codePoints.push_back(word[i]);
    glyphs[owner].wordIndex.push_back(static_cast<int>(i));
  }
  for (size_t g = 0; g < glyphs.size(); ++g) {
    if (glyphs[g].wordIndex.empty()) glyphs[g].wordIndex.push_back(clusters[g]);
  }
}

}  // namespace

std::vector<ShapedGlyph> shapeWord(const FontFace& font, const std::u32string& word) {
  static const std::vector<hb_feature_t> features = parsedFeatures();
  // A word sign is shaped as the mark whose place it takes, then drawn as itself.
  std::u32string shaped = word;
  for (char32_t& c : shaped) {
    if (const WordSign* sign = findWordSign(c)) c = sign->placeholder;
  }
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(shaped.data()), static_cast<int>(shaped.size()), 0,
                      static_cast<int>(shaped.size()));
  hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
  hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
  hb_buffer_set_language(buffer, hb_language_from_string("ar", -1));
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
  hb_shape(font.hbFont(), buffer, features.data(), static_cast<unsigned>(features.size()));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  const double scale = font.pixelsPerUnit();
  double width = 0;
  for (unsigned i = 0; i < count; ++i) width += positions[i].x_advance;

  // HarfBuzz gives the glyphs of a right-to-left run in visual order; walk them backwards.
  std::vector<ShapedGlyph> glyphs;
  std::vector<int> clusters;
  double pen = 0;  // left end of the current glyph's advance, in units from the word's left end
  std::vector<double> penAt(count);
  for (unsigned i = 0; i < count; ++i) {
    penAt[i] = pen;
    pen += positions[i].x_advance;
  }
  for (unsigned k = count; k-- > 0;) {
    ShapedGlyph glyph;
    glyph.fontGlyph = infos[k].codepoint;
    if (const WordSign* sign = findWordSign(word[infos[k].cluster])) glyph.fontGlyph = font.wordSignGlyph(*sign);
    glyph.mark = font.isMark(glyph.fontGlyph);
    glyph.x = (penAt[k] + positions[k].x_offset - width) * scale;
    glyph.y = positions[k].y_offset * scale;
    glyph.advance = positions[k].x_advance * scale;
    glyph.offsetX = positions[k].x_offset * scale;
    glyph.offsetY = positions[k].y_offset * scale;
    glyphs.push_back(glyph);
    clusters.push_back(static_cast<int>(infos[k].cluster));
  }
  hb_buffer_destroy(buffer);
  assignCodePoints(word, clusters, glyphs);
  return glyphs;
}

namespace {

// The ink box of a glyph in pixels, y up.
struct InkBox {
  double left, right, bottom, top;
};

InkBox inkBox(const FontFace& font, const ShapedGlyph& glyph) {
  const GlyphBitmap ink = font.render(glyph.fontGlyph);
  return {glyph.x + ink.left, glyph.x + ink.left + ink.width, glyph.y + ink.top - ink.height, glyph.y + ink.top};
}

void stackSigns(const FontFace& font, std::vector<ShapedGlyph>& glyphs, const std::vector<bool>& sign,
                const std::vector<int>& shownAt) {
  constexpr double kGap = 2;
  for (size_t base = 0; base < glyphs.size(); ++base) {
    if (glyphs[base].mark) continue;
    std::vector<size_t> marks;
    for (size_t g = base + 1; g < glyphs.size() && glyphs[g].mark; ++g) marks.push_back(g);
    std::stable_sort(marks.begin(), marks.end(), [&](size_t a, size_t b) { return shownAt[a] < shownAt[b]; });
    for (size_t j = 1; j < marks.size(); ++j) {
      for (size_t i = 0; i < j; ++i) {
        if (!sign[marks[i]] && !sign[marks[j]]) continue;
        const InkBox lower = inkBox(font, glyphs[marks[i]]);
        const InkBox upper = inkBox(font, glyphs[marks[j]]);
        const double overlap = std::min(lower.top, upper.top) - std::max(lower.bottom, upper.bottom);
        const double smaller = std::min(lower.top - lower.bottom, upper.top - upper.bottom);
        const bool sideBySide = upper.left >= lower.right || lower.left >= upper.right;
        if (sideBySide || overlap <= smaller / 2) continue;
        const double lift = lower.top + kGap - upper.bottom;
        glyphs[marks[j]].y += lift;
        glyphs[marks[j]].offsetY += lift;
      }
    }
  }
}

}  // namespace

std::vector<ShapedGlyph> shapeDisplayWord(const FontFace& font, const DisplayWord& word) {
  std::vector<ShapedGlyph> glyphs = shapeWord(font, word.text);
  std::vector<bool> sign(glyphs.size(), false);
  std::vector<int> shownAt(glyphs.size(), 0);
  for (size_t g = 0; g < glyphs.size(); ++g) {
    ShapedGlyph& glyph = glyphs[g];
    std::vector<int> shown = glyph.wordIndex;
    std::sort(shown.begin(), shown.end());
    const bool completesAnother = glyph.codePoints.empty();
    shownAt[g] = shown.front();
    glyph.codePoints.clear();
    glyph.wordIndex.clear();
    for (int i : shown) {
      if (!completesAnother) glyph.codePoints += word.writes[i];
      glyph.wordIndex.insert(glyph.wordIndex.end(), word.typeIndex[i].begin(), word.typeIndex[i].end());
    }
    sign[g] = glyph.mark && !completesAnother && glyph.codePoints.empty();
  }
  stackSigns(font, glyphs, sign, shownAt);
  return glyphs;
}

}  // namespace glyphs
