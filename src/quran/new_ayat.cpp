#include "quran/new_ayat.h"

#include <algorithm>

bool NewHuruf::containsTandaBaca(int markGlyph) const {
  if (markGlyph == 73) return true;
  return std::any_of(tandaBaca.begin(), tandaBaca.end(),
                     [markGlyph](const auto& mark) { return mark->glyph == markGlyph; });
}

bool NewHuruf::containsTandaBacaTambahan() const {
  return std::any_of(tandaBaca.begin(), tandaBaca.end(), [](const auto& mark) {
    return std::find(kTandaBacaTambahanIds.begin(), kTandaBacaTambahanIds.end(), mark->glyph) !=
           kTandaBacaTambahanIds.end();
  });
}

bool opensWithFormula(int surah) { return surah != 1 && surah != 9; }
