#pragma once
// Checks that a downloaded body is a translation of a surah before it is stored.
#include <cstddef>
#include <string>
#include <vector>

#include "state/translation_files.h"

constexpr std::size_t kMaxTranslationLineBytes = translation_files::kMaxLineBytes;

// Empty when the body is acceptable; otherwise the reason it is not: larger than the cap, not
// valid UTF-8, a markup page, a line longer than kMaxTranslationLineBytes, or fewer non-empty
// lines than the surah's ayahs.
std::string rejectTranslationBody(const std::vector<char>& body, int ayahCount, std::size_t maxBytes);

bool isValidUtf8(const char* data, std::size_t size);
