#include "quran/new_ayat.h"

#include <algorithm>

#include "state/global_variables.h"

bool NewHuruf::containsTandaBaca(int markGlyph) const {
  if (markGlyph == 73) return true;
  return std::any_of(tandaBaca.begin(), tandaBaca.end(),
                     [markGlyph](const auto& mark) { return mark->glyph == markGlyph; });
}

bool NewHuruf::containsTandaBacaTambahan() const {
  return containsTandaBacaTambahan(GlobalVariables::getInstance()->tandaBacaTambahanIds);
}

bool NewHuruf::containsTandaBacaTambahan(const std::vector<int>& tambahanIds) const {
  return std::any_of(tandaBaca.begin(), tandaBaca.end(), [&tambahanIds](const auto& mark) {
    return std::find(tambahanIds.begin(), tambahanIds.end(), mark->glyph) != tambahanIds.end();
  });
}

bool opensWithFormula(int surah) { return surah != 1 && surah != 9; }
