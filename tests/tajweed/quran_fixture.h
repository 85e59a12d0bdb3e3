#pragma once

// The Quran text of quran-json, read once per test program.

#include <string>
#include <utility>

#include "quran_text.h"

namespace tajweed_test {

const tajweed::QuranText& quran();

// Ayah `ayah` of surah `surah`, or an empty string (with a test failure) when there is none.
const std::u32string& ayahText(int surah, int ayah);

// The code points [begin, end) of `count` space-separated words of the ayah from word `first`
// (counted from 0); an empty span when the ayah has fewer words.
std::pair<size_t, size_t> wordSpan(const std::u32string& ayah, int first, int count);

}  // namespace tajweed_test
