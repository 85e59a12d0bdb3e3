#pragma once

// The letters of one ayah as the rules see them: each base code point with the marks that follow
// it, and what those marks say about its sound. The text uses quran-json's private encoding:
// U+0652 marks a letter that is never pronounced, U+06E1 is the ordinary sukun, U+0657, U+065E
// and U+0656 are the open (sequential) fathatan, dammatan and kasratan.

#include <cstddef>
#include <string>
#include <vector>

namespace tajweed {

enum class Vowel { None, Fatha, Damma, Kasra };

enum class Tanwin {
  None,
  Stacked,  // ordinary tanwin: the mushaf writes it so where the nun sound is pronounced clearly
  Open,     // sequential tanwin: written so before a letter of idgham or ikhfa
  Iqlab,    // a short vowel with a small meem: the nun sound turns into meem before ba
};

struct Letter {
  size_t base = 0;  // index of the base code point in the ayah
  size_t end = 0;   // one past the last mark of the letter
  int word = 0;     // index of the word within the ayah
  char32_t ch = 0;

  Vowel vowel = Vowel::None;  // the letter's own short vowel (tanwin included)
  Tanwin tanwin = Tanwin::None;
  bool shadda = false;
  bool sukun = false;            // U+06E1
  bool neverPronounced = false;  // U+0652
  bool silentInWasl = false;     // U+06E0: pronounced only when stopping on it
  bool maddah = false;           // U+0653
  bool daggerAlif = false;       // U+0670
  bool hamzaMark = false;        // U+0654 / U+0655: the letter is a seat of hamza
  bool smallMeem = false;        // U+06E2 / U+06ED
  bool smallNoon = false;        // U+06E8: a small nun sakinah written above a tatweel
  bool smallWaw = false;         // U+06E5
  bool smallYa = false;          // U+06E6 / U+06E7
  bool smallYaVowelled = false;  // a vowel follows the small ya: it is a consonant (27:36)
  bool ishmamOrTashil = false;   // U+06EC: تَأۡمَ۬نَّا (12:11), ءَا۬عۡجَمِيّٞ (41:44)
  bool pauseMark = false;        // one of the marks of stopping carried after the letter

  // The word is written without any vowel sign: the disjoined letters that open some surahs
  // (الٓمٓ, حمٓ, كٓهيعٓصٓ ...), read as letter names.
  bool disjoinedLetters = false;
};

// Splits the ayah into letters in reading order. Spaces separate words; the ornaments of the
// rub el hizb (U+06DE) and of the sajdah (U+06E9) belong to no letter.
std::vector<Letter> splitLetters(const std::u32string& ayah);

// True for the marks that carry no sound of their own here (stop signs, the sajdah line,
// imalah and ishmam signs, the small seen): the rules never colour them.
bool isNeutralMark(char32_t c);

bool isHamza(const Letter& l);
bool hasVowel(const Letter& l);  // a short vowel or tanwin

}  // namespace tajweed
