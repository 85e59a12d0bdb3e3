#include "source_corrections.h"

namespace quranjson {

namespace {

// clang-format off
constexpr SourceCorrection kCorrections[] = {
    // لِيَسُـُٔواْ -> لِيَسُـۥٓـُٔواْ: the small waw with maddah after the sin, carried by a
    // tatweel as the text writes small letters inside a word (إِبۡرَٰهِـۧمَ). The Madinah mushaf
    // writes it; the reading is liyasūʾū, a madd muttasil before the hamza.
    {17, 7, "لِيَسُـُٔواْ", "لِيَسُـۥٓـُٔواْ", "the small waw of liyasūʾū is missing"},
};
// clang-format on

}  // namespace

std::span<const SourceCorrection> sourceCorrections() { return kCorrections; }

bool correctAyah(int surah, int ayah, std::string& arabic, std::string& error) {
  for (const SourceCorrection& c : kCorrections) {
    if (c.surah != surah || c.ayah != ayah) continue;
    const size_t at = arabic.find(c.wrong);
    if (at == std::string::npos || arabic.find(c.wrong, at + 1) != std::string::npos) {
      error = "the correction of " + std::to_string(surah) + ":" + std::to_string(ayah) + " (" + std::string(c.why) +
              ") does not find its word exactly once";
      return false;
    }
    arabic.replace(at, c.wrong.size(), c.right);
  }
  return true;
}

}  // namespace quranjson
