// The signs of the Indonesian standard mushaf. It shares the rasm with the Madinah mushaf that
// the source text follows but marks it otherwise (README.md, "The Indonesian glyph set"): the
// name of God with a standing fatha, a shadda on every letter of idgham with ghunnah, a sukun on
// the nun of ikhfa, on the nun of iqlab and on the letters of natural madd, and the pronoun's
// long vowel as an inverted damma or a standing kasra, and the saktah as the word سكتة.
#pragma once

#include <cstdint>
#include <vector>

#include "display_word.h"
#include "quran_source.h"

namespace glyphs {

// The ayah's words with the signs of the Indonesian standard mushaf. `types` holds the tajweed
// type of every code point of ayah.original (tajweed_types.h): idgham, ikhfa and iqlab are
// marked where the rule engine finds them.
std::vector<DisplayWord> indonesianWords(const SourceAyah& ayah, const std::vector<uint8_t>& types);

}  // namespace glyphs
