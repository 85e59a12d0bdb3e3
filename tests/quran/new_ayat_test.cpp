#include "quran/new_ayat.h"

#include <gtest/gtest.h>

namespace {

NewHuruf letterWithMarks(std::initializer_list<int> markGlyphs) {
  NewHuruf letter;
  for (int glyph : markGlyphs) letter.tandaBaca.push_back(std::make_unique<NewTandaBaca>(NewTandaBaca{glyph, 0, 0, 0}));
  return letter;
}

TEST(NewAyatTest, FreshAyahHasPlaceholderLinesAndNoWords) {
  const NewAyat ayah;
  EXPECT_EQ(ayah.transliteration, ".");
  EXPECT_EQ(ayah.translation, ".");
  EXPECT_TRUE(ayah.words.empty());
  EXPECT_FALSE(ayah.generated);
}

TEST(NewAyatTest, ContainsTandaBaca) {
  EXPECT_TRUE(letterWithMarks({}).containsTandaBaca(73));  // 73 counts whatever the marks
  EXPECT_FALSE(letterWithMarks({}).containsTandaBaca(244));
  EXPECT_TRUE(letterWithMarks({30, 244}).containsTandaBaca(244));
  EXPECT_FALSE(letterWithMarks({30, 244}).containsTandaBaca(251));
}

TEST(NewAyatTest, ContainsTandaBacaTambahan) {
  EXPECT_EQ(kTandaBacaTambahanIds.size(), 21u);
  EXPECT_TRUE(letterWithMarks({215}).containsTandaBacaTambahan());
  EXPECT_TRUE(letterWithMarks({30, 127}).containsTandaBacaTambahan());
  EXPECT_FALSE(letterWithMarks({73}).containsTandaBacaTambahan());
  EXPECT_FALSE(letterWithMarks({}).containsTandaBacaTambahan());
}

}  // namespace
