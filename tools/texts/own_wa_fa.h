// Words of the Quran whose opening wa or fa (with a fatha) is the first letter of the word itself
// (walad, waliyy, waʻada, faʻala, farīq), not the conjunction "and" / "so".
#pragma once

#include <string_view>

namespace texts {

// True when `word` (one word of quran-json's Uthmani text) is one of them. The structural cases
// (a doubled letter, a long ā or a sukun after the wa/fa) are decided by the transliterator;
// this answers for the words that have a vowel on their second letter.
bool wawOrFaIsOwnLetter(std::u32string_view word);

}  // namespace texts
