// Fuzz entry: one input is read both as a surah glyph file and as the text file of its lines.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/log.h"
#include "quran/quran_generator.h"
#include "state/functions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Cut-off records log a line each; printing them would only slow the search down.
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const char*, void*) {}, nullptr), true);
  (void)quiet;
  const std::vector<uint8_t> bytes(data, data + size);
  const std::vector<std::string> lines = Functions::splitString(data, int(size), '\n');
  for (const std::string& line : lines) Functions::removeHtmlTags(line);
  const SurahAyats ayats = QuranGenerator::parseGlyphRecords(bytes, 1, lines, lines);
  // Every kept record is whole: words hold letters, marks keep their offset range.
  for (const auto& ayah : ayats) {
    for (const auto& word : ayah->words) {
      if (word->huruf.empty()) __builtin_trap();
      for (const auto& letter : word->huruf) {
        for (const auto& mark : letter->tandaBaca) {
          if (mark->offsetX < -150 || mark->offsetX > 105 || mark->offsetY < -150 || mark->offsetY > 105) {
            __builtin_trap();
          }
        }
      }
    }
  }
  return 0;
}
