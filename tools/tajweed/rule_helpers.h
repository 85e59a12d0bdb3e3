#pragma once

// What the rules share: finding the next letter that is sounded, the letter a reciter stops on
// at the end of the ayah, the forms of madd, and colouring a letter's code points.

#include <cstdint>
#include <string>
#include <vector>

#include "ayah_letters.h"

namespace tajweed {

struct AyahTypes {
  const std::u32string& text;
  const std::vector<Letter>& letters;
  std::vector<uint8_t>& types;
};

// Index of the next letter after `k` that is sounded when reading on, or -1 at the end of the
// ayah. Skips letters that are never pronounced, the alif pronounced only at a stop, and the
// silent alif or alif maqsura that follows fathatan.
int nextSounded(const std::vector<Letter>& letters, size_t k);

// Index of the consonant the reciter stops on at the end of the ayah (its vowel dropped), or -1
// when the ayah ends on a long vowel (including the alif that replaces fathatan at a stop).
int stopLetter(const std::vector<Letter>& letters);

enum class MaddForm {
  None,
  LongLetter,  // the letter itself is the long vowel: ا و ي after their vowel, or a seat
               // (ى و ـ) carrying a dagger alif or a small ya
  LongMark,    // a mark on a consonant is the long vowel: dagger alif, small waw, small ya
  Lin,         // waw or ya with sukun after fatha
};

MaddForm maddForm(const std::vector<Letter>& letters, size_t k);

// Whether letter k is the doubled lam of the name of God (ٱللَّه, لِلَّه), its fatha read long
// with no letter written for the ā: a lam after a lam, with shadda and fatha, the ha after it
// ending the word.
bool isNameOfGodLam(const std::vector<Letter>& letters, size_t k);

// Colours the letter's base and every mark that sounds (stop signs and the like stay 0).
void paintLetter(AyahTypes& a, size_t k, uint8_t type);

// Colours only the letter's short vowel mark (fatha, damma or kasra).
void paintVowel(AyahTypes& a, size_t k, uint8_t type);

// Colours only the letter's long vowel: for LongLetter and Lin the whole letter, for LongMark the
// madd mark and its maddah.
void paintMadd(AyahTypes& a, size_t k, uint8_t type);

// Colours the base and the marks of its own sound (vowel, tanwin, shadda, sukun, hamza, small
// meem or nun), leaving a long vowel mark on it to the madd rules.
void paintConsonant(AyahTypes& a, size_t k, uint8_t type);

// Colours the letter a nun or meem sakinah merges into or hides before: as paintConsonant, but
// a tanwin on it keeps its own ruling (كَنزٌ أَوۡ).
void paintFollowingLetter(AyahTypes& a, size_t k, uint8_t type);

}  // namespace tajweed
