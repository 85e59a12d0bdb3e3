// Known faults of quran-json's Uthmani text, mended where the text is read. Every generator reads
// the text through quranjson::load, which applies these, so all of them see the same corrected
// text; a generator that reads the source some other way calls correctAyah itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace quranjson {

// One mended word: `wrong` is replaced by `right` in ayah surah:ayah, which must hold `wrong`
// exactly once.
struct SourceCorrection {
  int surah;
  int ayah;
  std::string_view wrong;
  std::string_view right;
  std::string_view why;
};

std::span<const SourceCorrection> sourceCorrections();

// Applies the corrections of surah:ayah to its Arabic text (UTF-8, quran-json's encoding).
// Returns false with a message when a correction no longer finds its word exactly once: the
// source has changed and the correction must be reviewed.
bool correctAyah(int surah, int ayah, std::string& arabic, std::string& error);

}  // namespace quranjson
