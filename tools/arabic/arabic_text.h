// The Arabic text resource: every ayah of a surah exactly as the source writes it, one UTF-8 line
// each, and the check that the glyph files draw that same text.
#pragma once

#include <string>
#include <vector>

#include "glyph_map.h"
#include "quran_source.h"
#include "res_records.h"

namespace arabictext {

// "<ayah 1>\n<ayah 2>\n...": the ayahs' original text, each line ended by a line feed.
std::string surahFileText(const std::vector<glyphs::SourceAyah>& ayahs);

// Whether the glyph records of one ayah, decoded through the glyph map, write the ayah's text
// word by word (as normalised for the font). On a difference, `problem` says where.
bool glyphsWriteAyah(const glyphs::SourceAyah& ayah, const glyphs::AyahRecords& records, const glyphs::GlyphMap& map,
                     std::string& problem);

}  // namespace arabictext
