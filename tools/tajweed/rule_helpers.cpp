#include "rule_helpers.h"

namespace tajweed {

namespace {

bool sameWordBefore(const std::vector<Letter>& letters, size_t k) {
  return k > 0 && letters[k - 1].word == letters[k].word;
}

// The vowel before a long letter is on the previous sounded letter of the word: a letter that
// is never pronounced may stand between them (وَجِاْيٓءَ).
bool followsVowel(const std::vector<Letter>& letters, size_t k, Vowel v) {
  while (sameWordBefore(letters, k)) {
    const Letter& prev = letters[--k];
    if (prev.neverPronounced) continue;
    return prev.vowel == v && prev.tanwin == Tanwin::None;
  }
  return false;
}

bool isBare(const Letter& l) {
  return !hasVowel(l) && !l.shadda && !l.sukun && !l.neverPronounced && !l.silentInWasl && !l.hamzaMark;
}

// The alif or alif maqsura written after fathatan is not read when reading on (هُدٗى, خَيۡرٗا).
bool isTanwinSeat(const std::vector<Letter>& letters, size_t k) {
  const Letter& l = letters[k];
  if ((l.ch != U'ا' && l.ch != U'ى') || !isBare(l) || l.daggerAlif) return false;
  return sameWordBefore(letters, k) && letters[k - 1].tanwin != Tanwin::None;
}

bool isSoundMark(char32_t c) {
  switch (c) {
    case 0x064B:
    case 0x064C:
    case 0x064D:
    case 0x064E:
    case 0x064F:
    case 0x0650:
    case 0x0651:
    case 0x06E1:
    case 0x0652:
    case 0x0654:
    case 0x0655:
    case 0x0656:
    case 0x0657:
    case 0x065E:
    case 0x06E2:
    case 0x06ED:
    case 0x06E8: return true;
    default: return false;
  }
}

bool isTanwinMark(char32_t c) {
  return c == 0x064B || c == 0x064C || c == 0x064D || c == 0x0656 || c == 0x0657 || c == 0x065E || c == 0x06E2 ||
         c == 0x06ED;
}

bool isMaddMark(char32_t c) { return c == 0x0670 || c == 0x0653 || c == 0x06E5 || c == 0x06E6 || c == 0x06E7; }

}  // namespace

int nextSounded(const std::vector<Letter>& letters, size_t k) {
  for (size_t j = k + 1; j < letters.size(); ++j) {
    const Letter& l = letters[j];
    if (l.neverPronounced || l.silentInWasl || isTanwinSeat(letters, j)) continue;
    return static_cast<int>(j);
  }
  return -1;
}

MaddForm maddForm(const std::vector<Letter>& letters, size_t k) {
  const Letter& l = letters[k];
  if (l.neverPronounced || l.silentInWasl) return MaddForm::None;
  // The alif of 41:44 (ءَا۬عۡجَمِيّٞ) is the second hamza eased, not a long vowel.
  if (isBare(l) && !l.daggerAlif && !l.smallYa && !l.ishmamOrTashil) {
    if (l.ch == U'ا' && followsVowel(letters, k, Vowel::Fatha)) return MaddForm::LongLetter;
    if (l.ch == U'و' && followsVowel(letters, k, Vowel::Damma)) return MaddForm::LongLetter;
    if ((l.ch == U'ي' || l.ch == U'ى') && followsVowel(letters, k, Vowel::Kasra)) return MaddForm::LongLetter;
  }
  bool seat = l.ch == U'ى' || l.ch == U'و' || l.ch == U'ـ' || l.ch == U'ي';
  if (seat && !hasVowel(l) && !l.hamzaMark && (l.daggerAlif || (l.smallYa && !l.smallYaVowelled)))
    return MaddForm::LongLetter;
  // A small waw on a tatweel inside a word (لِيَسُـۥٓـُٔواْ, 17:7) lengthens the damma before it.
  if (l.ch == U'ـ' && l.smallWaw && !hasVowel(l) && !l.hamzaMark && followsVowel(letters, k, Vowel::Damma))
    return MaddForm::LongLetter;
  if (l.daggerAlif && l.vowel == Vowel::Fatha) return MaddForm::LongMark;
  if (l.smallWaw && l.vowel == Vowel::Damma) return MaddForm::LongMark;
  if (l.smallYa && !l.smallYaVowelled && l.vowel == Vowel::Kasra) return MaddForm::LongMark;
  if ((l.ch == U'و' || l.ch == U'ي') && l.sukun && !hasVowel(l) && followsVowel(letters, k, Vowel::Fatha))
    return MaddForm::Lin;
  return MaddForm::None;
}

int stopLetter(const std::vector<Letter>& letters) {
  if (letters.empty()) return -1;
  size_t last = letters.size() - 1;
  while (last > 0 && letters[last].neverPronounced) --last;
  const Letter& l = letters[last];
  if (l.neverPronounced || l.silentInWasl || isTanwinSeat(letters, last)) return -1;
  if (l.tanwin != Tanwin::None && l.vowel == Vowel::Fatha && l.ch != U'ة') return -1;
  // An alif or alif maqsura without a vowel is read long at a stop (ٱلۡأَعۡلَى).
  if ((l.ch == U'ا' || l.ch == U'ى') && isBare(l)) return -1;
  // A silah (بِهِۦ) is dropped at a stop: the reciter stops on the consonant that carries it.
  bool silah = (l.smallWaw || l.smallYa) && !l.smallYaVowelled && hasVowel(l);
  if (!silah && maddForm(letters, last) != MaddForm::None && maddForm(letters, last) != MaddForm::Lin) return -1;
  return static_cast<int>(last);
}

bool isNameOfGodLam(const std::vector<Letter>& letters, size_t k) {
  if (k == 0 || k + 1 >= letters.size()) return false;
  const Letter& lam = letters[k];
  const Letter& ha = letters[k + 1];
  const bool wordEnds = k + 2 == letters.size() || letters[k + 2].word != ha.word;
  return lam.ch == U'ل' && lam.shadda && lam.vowel == Vowel::Fatha && lam.tanwin == Tanwin::None &&
         letters[k - 1].ch == U'ل' && letters[k - 1].word == lam.word && ha.ch == U'ه' && ha.word == lam.word &&
         wordEnds;
}

void paintVowel(AyahTypes& a, size_t k, uint8_t type) {
  const Letter& l = a.letters[k];
  for (size_t i = l.base + 1; i < l.end; ++i)
    if (a.text[i] == 0x064E || a.text[i] == 0x064F || a.text[i] == 0x0650) a.types[i] = type;
}

void paintLetter(AyahTypes& a, size_t k, uint8_t type) {
  const Letter& l = a.letters[k];
  a.types[l.base] = type;
  for (size_t i = l.base + 1; i < l.end; ++i)
    if (!isNeutralMark(a.text[i])) a.types[i] = type;
}

void paintMadd(AyahTypes& a, size_t k, uint8_t type) {
  if (maddForm(a.letters, k) != MaddForm::LongMark) {
    paintLetter(a, k, type);
    return;
  }
  const Letter& l = a.letters[k];
  for (size_t i = l.base + 1; i < l.end; ++i)
    if (isMaddMark(a.text[i])) a.types[i] = type;
}

void paintConsonant(AyahTypes& a, size_t k, uint8_t type) {
  const Letter& l = a.letters[k];
  a.types[l.base] = type;
  for (size_t i = l.base + 1; i < l.end; ++i)
    if (isSoundMark(a.text[i])) a.types[i] = type;
}

void paintFollowingLetter(AyahTypes& a, size_t k, uint8_t type) {
  const Letter& l = a.letters[k];
  a.types[l.base] = type;
  for (size_t i = l.base + 1; i < l.end; ++i)
    if (isSoundMark(a.text[i]) && !isTanwinMark(a.text[i])) a.types[i] = type;
}

}  // namespace tajweed
