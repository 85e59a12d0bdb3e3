// The text an ayah is copied as, for each choice of lines.
#include "quran/ayah_copy_text.h"

#include <gtest/gtest.h>

namespace {

TEST(AyahCopyTextTest, LinesAndReferenceAsChosen) {
  auto make = [](const char* transliteration, const char* translation) {
    NewAyat ayah;
    ayah.surahNumber = 18;
    ayah.ayahNumber = 10;
    ayah.arabic = "إِذۡ أَوَى ٱلۡفِتۡيَةُ";
    ayah.transliteration = transliteration;
    ayah.translation = translation;
    return ayah;
  };
  const NewAyat ayah = make("Iż awal-fityatu", "[Mention] when the youths retreated\r");
  const NewAyat missing = make(".", "  ");  // "." is the loader's stand-in for a missing line
  struct Case {
    const NewAyat* ayah;
    CopyLines lines;
    const char* text;
  };
  const Case cases[] = {
      {&ayah, {}, "إِذۡ أَوَى ٱلۡفِتۡيَةُ\nIż awal-fityatu\n[Mention] when the youths retreated\nAl-Kahfi 18:10\n"},
      {&ayah, {false, true}, "إِذۡ أَوَى ٱلۡفِتۡيَةُ\n[Mention] when the youths retreated\nAl-Kahfi 18:10\n"},
      {&ayah, {true, false}, "إِذۡ أَوَى ٱلۡفِتۡيَةُ\nIż awal-fityatu\nAl-Kahfi 18:10\n"},
      {&missing, {}, "إِذۡ أَوَى ٱلۡفِتۡيَةُ\nAl-Kahfi 18:10\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ayahCopyText(*c.ayah, "Al-Kahfi", c.lines), c.text);
  EXPECT_EQ(ayahReference("Al-Kahf", 18, 110), "Al-Kahf 18:110");
}

}  // namespace
