// The Arabic text resource: every ayah of a surah as the source writes it, in standard Unicode,
// one UTF-8 line each, and the check that the glyph files draw that same text.
#pragma once

#include <string>
#include <vector>

#include "glyph_map.h"
#include "quran_source.h"
#include "res_records.h"

namespace arabictext {

// An ayah in standard Unicode: every letter, mark and space of the source in order, the marks
// that the source writes with another font's private code points given their standard ones
// (glyphs::normaliseCodePoint, the code points the glyph pipeline draws).
std::u32string standardText(const std::u32string& original);

// "<ayah 1>\n<ayah 2>\n...": the ayahs' standard text, each line ended by a line feed.
std::string surahFileText(const std::vector<glyphs::SourceAyah>& ayahs);

// Whether the glyph records of one ayah, decoded through the glyph map, write `line` (one line of
// the resource) word by word, as the glyph pipeline splits and normalises it. On a difference,
// `problem` says where.
bool glyphsWriteLine(int surah, int ayah, const std::u32string& line, const glyphs::AyahRecords& records,
                     const glyphs::GlyphMap& map, std::string& problem);

}  // namespace arabictext
