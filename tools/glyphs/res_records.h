// The surah glyph file (.res): a stream of letter, mark, word-end and ayah-end records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphs {

inline constexpr uint8_t kLetterRecord = 1;
inline constexpr uint8_t kMarkRecord = 2;
inline constexpr uint8_t kWordEnd = 32;
inline constexpr uint8_t kAyahEnd = 10;
inline constexpr int kOffsetBias = 150;
inline constexpr int kMinOffset = -150;
inline constexpr int kMaxOffset = 105;

struct MarkRecord {
  int glyph = 0;
  int type = 0;
  int offsetX = 0;  // units at scale 1 from the letter's top-right corner, y upward
  int offsetY = 0;
};

struct LetterRecord {
  int glyph = 0;
  int type = 0;
  std::vector<MarkRecord> marks;
};

using WordRecords = std::vector<LetterRecord>;
using AyahRecords = std::vector<WordRecords>;

// Words are separated by a word end, every ayah closed by an ayah end. Every field must fit
// its byte (asserted).
std::string encodeSurah(const std::vector<AyahRecords>& ayahs);

// Reads the records the way the app's loader does: unknown bytes are skipped, a mark before
// any letter of its word is dropped, a record cut off by the end of the file is dropped, and
// an ayah that no ayah end closes is not returned. problems counts what was dropped.
std::vector<AyahRecords> decodeSurah(const std::string& bytes, int* problems = nullptr);

}  // namespace glyphs
