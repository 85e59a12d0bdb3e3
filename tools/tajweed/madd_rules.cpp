#include "rules.h"

namespace tajweed {

namespace {

// A consonant read without a vowel of its own: sukun, shadda (its first half), or the lam of
// the article merged into the letter after it (ءَآلذَّكَرَيۡنِ).
bool isVowellessConsonant(const std::vector<Letter>& letters, size_t j) {
  const Letter& l = letters[j];
  if (l.sukun || l.shadda) return true;
  return !hasVowel(l) && maddForm(letters, j) == MaddForm::None && !l.daggerAlif;
}

uint8_t maddType(const std::vector<Letter>& letters, size_t k) {
  int j = nextSounded(letters, k);
  if (j < 0) return 0;
  const Letter& next = letters[j];
  if (next.word != letters[k].word) return isHamza(next) ? 2 : 0;  // munfasil
  if (isHamza(next)) return 2;                                     // muttasil
  if (isVowellessConsonant(letters, j)) return 3;                  // lazim kalimi
  return 0;
}

void colourDisjoinedLetters(AyahTypes& a) {
  // Each letter name read with a long madd carries a maddah in the mushaf (لٓ مٓ صٓ قٓ نٓ عٓ);
  // the names of two sounds (حا يا طا ها را) are natural madd.
  for (size_t k = 0; k < a.letters.size(); ++k)
    if (a.letters[k].maddah && a.letters[k].disjoinedLetters) paintLetter(a, k, 3);
}

}  // namespace

void applyMadd(AyahTypes& a) {
  const std::vector<Letter>& letters = a.letters;
  colourDisjoinedLetters(a);
  for (size_t k = 0; k < letters.size(); ++k) {
    MaddForm form = maddForm(letters, k);
    if (form == MaddForm::None || form == MaddForm::Lin || letters[k].disjoinedLetters) continue;
    uint8_t type = maddType(letters, k);
    if (type != 0) paintMadd(a, k, type);
  }
  // Stopping turns the last letter sakin: a madd or lin right before it is 'arid lissukun.
  int stop = stopLetter(letters);
  if (stop <= 0 || letters[stop].disjoinedLetters) return;
  size_t before = static_cast<size_t>(stop) - 1;
  if (letters[before].word != letters[stop].word) return;
  // The name of God writes its long ā with no letter: at a stop on its ha (لِّلَّهِ, 82:19) the
  // fatha of the doubled lam carries the madd.
  if (isNameOfGodLam(letters, before)) {
    paintVowel(a, before, 1);
    return;
  }
  MaddForm form = maddForm(letters, before);
  // Lin is lengthened only here; a true madd keeps 4/5 or 6 when it has them already.
  if (form == MaddForm::Lin || (form != MaddForm::None && maddType(letters, before) == 0)) paintMadd(a, before, 1);
}

}  // namespace tajweed
