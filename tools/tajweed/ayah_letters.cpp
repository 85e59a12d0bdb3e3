#include "ayah_letters.h"

namespace tajweed {

namespace {

bool isMark(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06ED && c != 0x06DE && c != 0x06E9);
}

bool isOrnament(char32_t c) { return c == 0x06DE || c == 0x06E9; }

bool isPauseMark(char32_t c) { return (c >= 0x06D6 && c <= 0x06DB); }

bool hasVowelSign(const Letter& l) {
  return l.vowel != Vowel::None || l.shadda || l.sukun || l.neverPronounced || l.daggerAlif || l.hamzaMark;
}

void markDisjoinedLetterWords(std::vector<Letter>& letters) {
  for (size_t begin = 0; begin < letters.size();) {
    size_t end = begin;
    bool vowelled = false;
    for (; end < letters.size() && letters[end].word == letters[begin].word; ++end)
      vowelled |= hasVowelSign(letters[end]);
    for (size_t k = begin; k < end; ++k) letters[k].disjoinedLetters = !vowelled;
    begin = end;
  }
}

void setVowel(Letter& l, Vowel v, Tanwin t) {
  // A vowel after a small ya belongs to that ya (ءَاتَىٰنِۦَ), not to the letter.
  if (l.smallYa) {
    l.smallYaVowelled = true;
    return;
  }
  if (l.vowel == Vowel::None) l.vowel = v;
  if (t != Tanwin::None) l.tanwin = t;
}

void applyMark(Letter& l, char32_t c) {
  switch (c) {
    case 0x064B: setVowel(l, Vowel::Fatha, Tanwin::Stacked); break;
    case 0x064C: setVowel(l, Vowel::Damma, Tanwin::Stacked); break;
    case 0x064D: setVowel(l, Vowel::Kasra, Tanwin::Stacked); break;
    case 0x0657: setVowel(l, Vowel::Fatha, Tanwin::Open); break;
    case 0x065E: setVowel(l, Vowel::Damma, Tanwin::Open); break;
    case 0x0656: setVowel(l, Vowel::Kasra, Tanwin::Open); break;
    case 0x064E: setVowel(l, Vowel::Fatha, Tanwin::None); break;
    case 0x064F: setVowel(l, Vowel::Damma, Tanwin::None); break;
    case 0x0650: setVowel(l, Vowel::Kasra, Tanwin::None); break;
    case 0x0651: l.shadda = true; break;
    case 0x06E1: l.sukun = true; break;
    case 0x0652: l.neverPronounced = true; break;
    case 0x06E0: l.silentInWasl = true; break;
    case 0x0653: l.maddah = true; break;
    case 0x0670: l.daggerAlif = true; break;
    case 0x0654:
    case 0x0655: l.hamzaMark = true; break;
    case 0x06E2:
    case 0x06ED: l.smallMeem = true; break;
    case 0x06E8: l.smallNoon = true; break;
    case 0x06EC: l.ishmamOrTashil = true; break;
    case 0x06E5: l.smallWaw = true; break;
    case 0x06E6:
    case 0x06E7: l.smallYa = true; break;
    default:
      if (isPauseMark(c)) l.pauseMark = true;
      break;
  }
}

}  // namespace

bool isNeutralMark(char32_t c) {
  return isPauseMark(c) || c == 0x06DC || c == 0x06E4 || c == 0x065C || c == 0x06EC || c == 0x06E0;
}

std::vector<Letter> splitLetters(const std::u32string& ayah) {
  std::vector<Letter> letters;
  int word = 0;
  bool wordHasLetters = false;
  bool lastIsLetter = false;  // marks attach only to a letter right before them
  for (size_t i = 0; i < ayah.size(); ++i) {
    char32_t c = ayah[i];
    if (c == U' ') {
      if (wordHasLetters) ++word;
      wordHasLetters = false;
      lastIsLetter = false;
    } else if (isOrnament(c)) {
      lastIsLetter = false;
    } else if (isMark(c)) {
      if (!lastIsLetter) continue;
      applyMark(letters.back(), c);
      letters.back().end = i + 1;
    } else {
      Letter l;
      l.base = i;
      l.end = i + 1;
      l.word = word;
      l.ch = c;
      // A seat of hamza written as a letter is a hamza whatever its marks.
      l.hamzaMark = c == U'ء' || c == U'أ' || c == U'إ' || c == U'ؤ' || c == U'ئ';
      letters.push_back(l);
      wordHasLetters = true;
      lastIsLetter = true;
    }
  }
  // A short vowel with a small meem is the tanwin of iqlab (عَلِيمُۢ بِذَاتِ).
  for (Letter& l : letters)
    if (l.smallMeem && hasVowel(l)) l.tanwin = Tanwin::Iqlab;
  markDisjoinedLetterWords(letters);
  return letters;
}

bool isHamza(const Letter& l) { return l.hamzaMark; }

bool hasVowel(const Letter& l) { return l.vowel != Vowel::None; }

}  // namespace tajweed
