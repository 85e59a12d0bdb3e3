// The engine over the whole text: every code point the text uses is one the rules were written
// for, and where the mushaf writes the ruling of a letter by its own marks, the engine agrees.

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quran_fixture.h"
#include "tajweed.h"

namespace {

size_t lastWordStart(const std::u32string& ayah) {
  size_t space = ayah.find_last_of(U' ');
  return space == std::u32string::npos ? 0 : space + 1;
}

bool isDisjoinedLetters(const std::u32string& ayah, size_t wordStart) {
  for (size_t i = wordStart; i < ayah.size() && ayah[i] != U' '; ++i)
    if ((ayah[i] >= 0x064B && ayah[i] <= 0x0652) || ayah[i] == 0x06E1 || ayah[i] == 0x0670) return false;
  return true;
}

// Counts code points where a check fails and keeps a few examples for the failure message.
struct Mismatches {
  int count = 0;
  std::ostringstream examples;
  void add(int surah, int ayah, size_t index, char32_t c, int type, const char* expected) {
    if (++count <= 10)
      examples << surah << ":" << ayah << " [" << index << "] U+" << std::hex << uint32_t(c) << std::dec << " has "
               << type << ", expected " << expected << "\n";
  }
};

TEST(WholeText, HasEveryAyahAndOneTypePerCodePoint) {
  const tajweed::QuranText& quran = tajweed_test::quran();
  ASSERT_EQ(quran.size(), 114u);
  size_t ayahs = 0;
  for (const auto& surah : quran)
    for (const std::u32string& ayah : surah) {
      ++ayahs;
      std::vector<uint8_t> types = tajweed::classify(ayah);
      ASSERT_EQ(types.size(), ayah.size());
      for (uint8_t t : types) ASSERT_LE(t, 8);
    }
  EXPECT_EQ(ayahs, 6236u);
}

TEST(WholeText, UsesOnlyTheCodePointsTheRulesKnow) {
  std::set<char32_t> known = {U' ', 0x2009, 0x0640, 0x0671, 0x0670, 0x06DE, 0x06E9, 0x06EC, 0x065C};
  for (char32_t c = 0x0621; c <= 0x063A; ++c) known.insert(c);  // hamza .. ghain
  for (char32_t c = 0x0641; c <= 0x064A; ++c) known.insert(c);  // fa .. ya
  for (char32_t c = 0x064B; c <= 0x0657; ++c) known.insert(c);  // vowels, tanwin, shadda, marks of silence and madd
  known.insert(0x065E);
  for (char32_t c = 0x06D6; c <= 0x06DC; ++c) known.insert(c);  // pause marks, small seen
  for (char32_t c = 0x06E0; c <= 0x06E8; ++c) known.insert(c);  // small letters, sukun, small meem
  known.insert(0x06ED);
  std::set<char32_t> unknown;
  for (const auto& surah : tajweed_test::quran())
    for (const std::u32string& ayah : surah)
      for (char32_t c : ayah)
        if (!known.count(c)) unknown.insert(c);
  std::ostringstream list;
  for (char32_t c : unknown) list << " U+" << std::hex << uint32_t(c);
  EXPECT_TRUE(unknown.empty()) << "code points no rule was reviewed for:" << list.str();
}

TEST(WholeText, NeverColoursSpacesPauseMarksOrOrnaments) {
  const std::set<char32_t> neutral = {U' ',   0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB,
                                      0x06DC, 0x06DE, 0x06E4, 0x06E9, 0x065C, 0x06EC};
  Mismatches bad;
  const tajweed::QuranText& quran = tajweed_test::quran();
  for (size_t s = 0; s < quran.size(); ++s)
    for (size_t a = 0; a < quran[s].size(); ++a) {
      const std::u32string& ayah = quran[s][a];
      std::vector<uint8_t> types = tajweed::classify(ayah);
      for (size_t i = 0; i < ayah.size(); ++i)
        if (neutral.count(ayah[i]) && types[i] != 0) bad.add(s + 1, a + 1, i, ayah[i], types[i], "0");
    }
  EXPECT_EQ(bad.count, 0) << bad.examples.str();
}

// The mushaf writes the ruling of nun sakinah and tanwin with its marks: sukun on a nun read
// clearly, stacked tanwin before a throat letter, sequential tanwin before a letter of idgham or
// ikhfa, a small meem for iqlab; and a maddah on every madd longer than two counts. The engine
// decides by the letters; it must reach the same ruling everywhere but in the last word of an
// ayah, where the marks are written for reading on into the next ayah and the engine stops.
TEST(WholeText, AgreesWithTheRulingsTheMarksWrite) {
  Mismatches bad;
  const tajweed::QuranText& quran = tajweed_test::quran();
  for (size_t s = 0; s < quran.size(); ++s)
    for (size_t a = 0; a < quran[s].size(); ++a) {
      const std::u32string& ayah = quran[s][a];
      std::vector<uint8_t> types = tajweed::classify(ayah);
      size_t lastWord = lastWordStart(ayah);
      bool disjoined = isDisjoinedLetters(ayah, 0);
      for (size_t i = 0; i < lastWord; ++i) {
        char32_t c = ayah[i];
        int t = types[i];
        auto fail = [&](const char* expected) { bad.add(s + 1, a + 1, i, c, t, expected); };
        if ((c == 0x0657 || c == 0x065E || c == 0x0656) && t != 4 && t != 5 && t != 6) fail("4, 5 or 6");
        if ((c == 0x064B || c == 0x064C || c == 0x064D) && t != 0) fail("0");
        if ((c == 0x06E2 || c == 0x06ED) && t != 7) fail("7");
        if (c == 0x06E1 && i > 0 && ayah[i - 1] == U'ن' && t != 0) fail("0");
        // A maddah on hamza (ٱلۡأٓخِرَةِ) is madd badal, two counts.
        if (c == 0x0653 && i > 0 && ayah[i - 1] != U'أ' && !(disjoined && i < ayah.find(U' ')) && t != 2 && t != 3)
          fail("2 or 3");
      }
    }
  EXPECT_EQ(bad.count, 0) << bad.examples.str();
}

}  // namespace
