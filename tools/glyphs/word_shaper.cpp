#include "word_shaper.h"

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
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(word.data()), static_cast<int>(word.size()), 0,
                      static_cast<int>(word.size()));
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

}  // namespace glyphs
