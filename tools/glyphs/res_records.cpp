/*
 * Converts the words of a surah to record bytes and back. Records have no length field: the kind
 * byte alone fixes how many bytes follow, so both directions must agree on each record's size. A
 * mark carries no reference to its letter and belongs to the last letter before it in the word.
 */
#include "res_records.h"

#include <cassert>

namespace glyphs {

namespace {

char byteOf(int value) {
  assert(value >= 0 && value <= 255);
  return static_cast<char>(value);
}

}  // namespace

std::string encodeSurah(const std::vector<AyahRecords>& ayahs) {
  std::string out;
  for (const AyahRecords& ayah : ayahs) {
    for (size_t w = 0; w < ayah.size(); ++w) {
      if (w > 0) out += static_cast<char>(kWordEnd);
      for (const LetterRecord& letter : ayah[w]) {
        out += static_cast<char>(kLetterRecord);
        out += byteOf(letter.glyph);
        out += byteOf(letter.type);
        for (const MarkRecord& mark : letter.marks) {
          out += static_cast<char>(kMarkRecord);
          out += byteOf(mark.glyph);
          out += byteOf(mark.type);
          // The bias makes negative offsets fit a byte: -150 is stored as 0, 0 as 150 and 105 as
          // 255.
          out += byteOf(mark.offsetX + kOffsetBias);
          out += byteOf(mark.offsetY + kOffsetBias);
        }
      }
    }
    out += static_cast<char>(kAyahEnd);
  }
  return out;
}

std::vector<AyahRecords> decodeSurah(const std::string& bytes, int* problems) {
  std::vector<AyahRecords> ayahs;
  AyahRecords ayah;
  WordRecords word;
  int dropped = 0;
  // The unsigned cast keeps bytes above 127 from turning negative where char is signed.
  auto byteAt = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
  auto closeWord = [&] {
    if (!word.empty()) ayah.push_back(std::move(word));
    word.clear();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    int kind = byteAt(i);
    if (kind == kLetterRecord) {
      if (i + 2 >= bytes.size()) {
        ++dropped;
        break;
      }
      word.push_back(LetterRecord{byteAt(i + 1), byteAt(i + 2), {}});
      // Stepping over the fields keeps a glyph or type of 10 or 32 from being taken for an end
      // record.
      i += 2;
    } else if (kind == kMarkRecord) {
      if (i + 4 >= bytes.size()) {
        ++dropped;
        break;
      }
      MarkRecord mark{byteAt(i + 1), byteAt(i + 2), byteAt(i + 3) - kOffsetBias, byteAt(i + 4) - kOffsetBias};
      if (word.empty()) {
        ++dropped;
      } else {
        word.back().marks.push_back(mark);
      }
      i += 4;
    } else if (kind == kWordEnd) {
      closeWord();
    } else if (kind == kAyahEnd) {
      closeWord();
      ayahs.push_back(std::move(ayah));
      ayah.clear();
    }
  }
  // An unclosed ayah counts as one problem however many words it holds, on top of a cut-off
  // record.
  if (!word.empty() || !ayah.empty()) ++dropped;
  if (problems != nullptr) *problems = dropped;
  return ayahs;
}

}  // namespace glyphs
