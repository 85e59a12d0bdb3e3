#include <string_view>

#include "rules.h"

namespace tajweed {

namespace {

constexpr std::u32string_view kIkhfaLetters = U"تثجدذزسشصضطظفقك";

enum class Sakin { None, Noon, Tanwin, Meem };

Sakin sakinKind(const Letter& l) {
  if (l.neverPronounced) return Sakin::None;
  if (l.tanwin != Tanwin::None) return Sakin::Tanwin;
  bool vowelless = !hasVowel(l) && !l.shadda;
  if (l.smallNoon || (l.ch == U'ن' && vowelless)) return Sakin::Noon;
  if (l.ch == U'م' && vowelless) return Sakin::Meem;
  return Sakin::None;
}

uint8_t noonRule(const Letter& next, bool acrossWords) {
  char32_t c = next.ch;
  // Inside one word nun before ya or waw keeps its sound (الدُّنۡيَا، بُنۡيَٰنٞ، صِنۡوَانٞ، قِنۡوَانٞ).
  if (c == U'ي' || c == U'و' || c == U'ن' || c == U'م') return acrossWords ? 4 : 0;
  if (c == U'ل' || c == U'ر') return acrossWords ? 5 : 0;
  if (c == U'ب') return 7;
  if (kIkhfaLetters.find(c) != std::u32string_view::npos) return 6;
  return 0;
}

uint8_t meemRule(const Letter& next) {
  if (next.ch == U'ب') return 6;  // ikhfa shafawi
  if (next.ch == U'م') return 4;  // idgham mithlayn with ghunnah
  return 0;
}

}  // namespace

void applyNoonMeemRules(AyahTypes& a) {
  const std::vector<Letter>& letters = a.letters;
  for (size_t k = 0; k < letters.size(); ++k) {
    const Letter& l = letters[k];
    Sakin kind = sakinKind(l);
    if (kind == Sakin::None || l.disjoinedLetters) continue;
    // A sukun written on nun marks clear pronunciation, as in the pause of مَنۡۜ رَاقٖ.
    if (kind == Sakin::Noon && l.sukun) continue;
    int j = nextSounded(letters, k);
    if (j < 0) continue;  // stopping at the end of the ayah
    const Letter& next = letters[j];
    uint8_t type = kind == Sakin::Meem ? meemRule(next) : noonRule(next, next.word != l.word);
    if (type == 0) continue;
    paintConsonant(a, k, type);
    paintFollowingLetter(a, static_cast<size_t>(j), type);
  }
}

}  // namespace tajweed
