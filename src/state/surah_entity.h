#pragma once
// One row of the surah table: a surah's number, name, ayah count, place in the order of revelation
// and the juz it spans.
#include <string>
#include <vector>

#include "engine/base/ref.h"

class SurahEntity : public engine::Ref {
 public:
  SurahEntity(int number, int isMadaniyah, int revelationOrder, std::string name, int ayahCount,
              std::vector<int> juzList, std::vector<int> juzStartAyahs);
  ~SurahEntity() override = default;

  int number = 0;
  int isMadaniyah = 0;  // 1 Madaniyah, 0 Makkiyah
  int revelationOrder = 0;
  std::string name;
  int ayahCount = 0;
  std::vector<int> juzList;        // ascending juz numbers the surah lies in
  std::vector<int> juzStartAyahs;  // for each entry of juzList, the surah's first ayah in that juz
};
