/*
 * Stores one surah's values as given, without checks; the name and both juz lists are taken by
 * value and moved into place.
 */
#include "state/surah_entity.h"

SurahEntity::SurahEntity(int number, int isMadaniyah, int revelationOrder, std::string name, int ayahCount,
                         std::vector<int> juzList, std::vector<int> juzStartAyahs)
    : number(number),
      isMadaniyah(isMadaniyah),
      revelationOrder(revelationOrder),
      name(std::move(name)),
      ayahCount(ayahCount),
      juzList(std::move(juzList)),
      juzStartAyahs(std::move(juzStartAyahs)) {}
