/*
 * Splits an ayah into letters once and lets three passes write into one zero-filled array, madd
 * last.
 */
#include "tajweed.h"

#include "rules.h"

namespace tajweed {

std::vector<uint8_t> classify(const std::u32string& ayah) {
  std::vector<uint8_t> types(ayah.size(), 0);
  std::vector<Letter> letters = splitLetters(ayah);
  AyahTypes a{ayah, letters, types};
  applyNoonMeemRules(a);
  applyQalqalah(a);
  applyMadd(a);
  return types;
}

}  // namespace tajweed
