#include <string_view>

#include "rules.h"

namespace tajweed {

namespace {

constexpr std::u32string_view kQalqalahLetters = U"قطبجد";

bool isQalqalahLetter(const Letter& l) { return kQalqalahLetters.find(l.ch) != std::u32string_view::npos; }

}  // namespace

void applyQalqalah(AyahTypes& a) {
  const std::vector<Letter>& letters = a.letters;
  for (size_t k = 0; k < letters.size(); ++k) {
    const Letter& l = letters[k];
    if (isQalqalahLetter(l) && l.sukun && !l.disjoinedLetters) paintConsonant(a, k, 8);
  }
  int stop = stopLetter(letters);
  if (stop >= 0 && isQalqalahLetter(letters[stop]) && !letters[stop].disjoinedLetters)
    paintConsonant(a, static_cast<size_t>(stop), 8);
}

}  // namespace tajweed
