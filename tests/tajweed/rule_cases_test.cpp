// Textbook cases of each rule on the real ayahs. A case names words of an ayah (by index from 0,
// and how many) and the exact code points of those words that must carry the rule's type, in
// order; every other code point of those words must not carry it. An empty list is a case where
// the rule must not apply. The words are given by index, and the code points as escapes, because
// an editor may normalise Arabic text (reordering shadda and vowels, composing alif with maddah)
// and no longer match the text's own order; the description repeats the words for the reader.

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quran_fixture.h"
#include "tajweed.h"

namespace {

struct RuleCase {
  int surah;
  int ayah;
  int firstWord;
  int wordCount;
  uint8_t type;
  std::u32string coloured;
  const char* why;
};

std::string hexList(const std::u32string& text) {
  std::string out;
  char buffer[16];
  for (char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

// How a failing case is named in gtest's output: its place and code points, not its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* out) {
  *out << c.surah << ":" << c.ayah << " words " << c.firstWord << "+" << c.wordCount << " type " << int(c.type)
       << " coloured [" << hexList(c.coloured) << "] (" << c.why << ")";
}

class RuleCaseTest : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleCaseTest, ColoursExactlyTheseCodePoints) {
  const RuleCase& c = GetParam();
  const std::u32string& ayah = tajweed_test::ayahText(c.surah, c.ayah);
  auto [begin, end] = tajweed_test::wordSpan(ayah, c.firstWord, c.wordCount);
  ASSERT_LT(begin, end) << "no words " << c.firstWord << "+" << c.wordCount << " in " << c.surah << ":" << c.ayah;
  std::vector<uint8_t> types = tajweed::classify(ayah);
  ASSERT_EQ(types.size(), ayah.size());
  std::u32string coloured;
  std::string all;
  for (size_t i = begin; i < end; ++i) {
    if (types[i] == c.type) coloured += ayah[i];
    all += hexList(std::u32string(1, ayah[i])) + ":" + std::to_string(types[i]) + " ";
  }
  EXPECT_EQ(hexList(coloured), hexList(c.coloured))
      << c.surah << ":" << c.ayah << " type " << int(c.type) << " (" << c.why << ")\n  types: " << all;
}

std::string caseName(const testing::TestParamInfo<RuleCase>& info) {
  return "S" + std::to_string(info.param.surah) + "A" + std::to_string(info.param.ayah) + "_" +
         std::to_string(info.index);
}

// Madd 4/5: a madd letter before hamza in its word (muttasil) or at the start of the next word
// (munfasil). The long vowel and its maddah are coloured, not the letter carrying a mark.
const RuleCase kMadd45[] = {
    {2, 6, 3, 1, 2, U"\u0627\u0653", "سَوَآءٌ: muttasil: alif and maddah"},
    {2, 4, 2, 2, 2, U"\u0627\u0653", "بِمَآ أُنزِلَ: munfasil across words"},
    {2, 5, 0, 1, 2, U"\u0640\u0670\u0653", "أُوْلَـٰٓئِكَ: dagger alif on a tatweel; the silent waw stays uncoloured"},
    {3, 66, 0, 1, 2, U"\u0640\u0670\u0653", "هَـٰٓأَنتُمۡ: ha of calling joined to the next word"},
    {2, 27, 11, 2, 2, U"\u06E6\u0653", "بِهِۦٓ أَن: silah kubra: the small ya and its maddah, not the ha"},
    {6, 99, 32, 2, 2, U"\u0648\u0653", "ٱنظُرُوٓاْ إِلَىٰ: munfasil over the silent alif"},
    {2, 7, 6, 2, 2, U"\u0649\u0670\u0653", "وَعَلَىٰٓ أَبۡصَٰرِهِمۡ: alif maqsura with its dagger alif"},
    {89, 23, 0, 1, 2, U"\u064A\u0653", "وَجِاْيٓءَ: the kasra before the ya is over a silent alif"},
    {3, 5, 10, 1, 2, U"\u0627\u0653", "ٱلسَّمَآءِ: muttasil keeps 4/5 at the stop"},
    {2, 8, 4, 1, 2, U"", "ءَامَنَّا: madd badal is natural in Hafs"},
    {2, 4, 9, 1, 2, U"", "وَبِٱلۡأٓخِرَةِ: hamza with maddah is badal"},
    {2, 258, 20, 2, 2, U"", "أَنَا۠ أُحۡيِۦ: the alif of ana is not read when reading on"},
    {80, 1, 1, 1, 2, U"", "وَتَوَلَّىٰٓ: maddah at the end of the ayah: the reciter stops"},
};
INSTANTIATE_TEST_SUITE_P(Madd45, RuleCaseTest, testing::ValuesIn(kMadd45), caseName);

// Madd 6: lazim before a sukun or shadda in the word, and the disjoined letters of surah openings.
const RuleCase kMadd6[] = {
    {1, 7, 8, 1, 3, U"\u0627\u0653", "ٱلضَّآلِّينَ: before shadda"},
    {2, 1, 0, 1, 3, U"\u0644\u0653\u0645\u0653", "الٓمٓ: lam and mim, not alif"},
    {19, 1, 0, 1, 3, U"\u0643\u0653\u0639\u0653\u0635\u0653", "كٓهيعٓصٓ: ha and ya are two counts"},
    {20, 1, 0, 1, 3, U"", "طه: both letter names are two counts"},
    {68, 1, 0, 2, 3, U"\u0646\u0653", "نٓۚ وَٱلۡقَلَمِ: nun of the opening"},
    {42, 2, 0, 1, 3, U"\u0639\u0653\u0633\u0653\u0642\u0653", "عٓسٓقٓ: ayn, sin, qaf"},
    {10, 51, 6, 1, 3, U"\u0627\u0653", "ءَآلۡـَٰٔنَ: lazim mukhaffaf before lam with sukun"},
    {6, 143, 9, 1, 3, U"\u0627\u0653", "ءَآلذَّكَرَيۡنِ: before the lam merged into dhal"},
    {6, 80, 3, 1, 3, U"\u0640\u0670\u0653\u0648\u0653", "أَتُحَـٰٓجُّوٓنِّي: two lazim in one word"},
    {79, 34, 2, 1, 3, U"\u0627\u0653", "ٱلطَّآمَّةُ: before shadda"},
};
INSTANTIATE_TEST_SUITE_P(Madd6, RuleCaseTest, testing::ValuesIn(kMadd6), caseName);

// Madd 2/4/6: a madd or lin letter before the letter stopped on at the end of the ayah.
const RuleCase kMadd246[] = {
    {70, 14, 5, 1, 1, U"\u064A", "يُنجِيهِ: the stop is on the ha, the ya before it is 'arid"},
    {1, 1, 3, 1, 1, U"\u064A", "ٱلرَّحِيمِ: ya before the last letter"},
    {2, 3, 7, 1, 1, U"\u0648", "يُنفِقُونَ: waw before the last letter"},
    {55, 1, 0, 1, 1, U"\u0670", "ٱلرَّحۡمَٰنُ: the dagger alif, not its mim"},
    {75, 27, 2, 1, 1, U"\u0627", "رَاقٖ: alif before a stopped qaf"},
    {55, 64, 0, 1, 1, U"\u0627", "مُدۡهَآمَّتَانِ: only the last alif; the first is lazim"},
    {82, 19, 8, 1, 1, U"\u064E", "لِّلَّهِ: the name of God at a stop, its unwritten ā on the fatha of the lam"},
    {77, 31, 5, 1, 1, U"", "ٱللَّهَبِ: a word of lam and ha that is not the name of God"},
    {106, 3, 3, 1, 1, U"\u064A\u06E1", "ٱلۡبَيۡتِ: lin at the stop"},
    {106, 4, 6, 1, 1, U"\u0648\u06E1", "خَوۡفِۭ: lin at the stop"},
    {1, 1, 2, 1, 1, U"", "ٱلرَّحۡمَٰنِ: not at the end of the ayah"},
    {2, 2, 3, 1, 1, U"", "رَيۡبَۛ: lin inside the ayah"},
    {4, 1, 27, 1, 1, U"", "رَقِيبٗا: fathatan: the stop is on the alif"},
    {3, 5, 10, 1, 1, U"", "ٱلسَّمَآءِ: muttasil stays muttasil"},
};
INSTANTIATE_TEST_SUITE_P(Madd246, RuleCaseTest, testing::ValuesIn(kMadd246), caseName);

// Idgham with ghunnah: nun sakinah or tanwin before ي ن م و of the next word, meem before meem.
const RuleCase kIdghamGhunnah[] = {
    {2, 8, 2, 2, 4, U"\u0646\u064A\u064E", "مَن يَقُولُ: nun before ya"},
    {2, 5, 2, 2, 4, U"\u062F\u0657\u0645\u0651\u0650", "هُدٗى مِّن: the silent alif maqsura is not coloured"},
    {2, 19, 5, 2, 4, U"\u062A\u065E\u0648\u064E\u062F\u065E", "ظُلُمَٰتٞ وَرَعۡدٞ: tanwin before waw, twice"},
    {6, 99, 13, 2, 4, U"\u0631\u0657\u0646\u0651\u064F", "خَضِرٗا نُّخۡرِجُ: tanwin before nun over a silent alif"},
    {6, 99, 29, 2, 4, U"\u0647\u0657\u0648\u064E", "مُشۡتَبِهٗا وَغَيۡرَ: tanwin before waw"},
    {2, 10, 1, 2, 4, U"\u0645\u0645\u0651\u064E", "قُلُوبِهِم مَّرَضٞ: meem sakinah into meem"},
    {2, 85, 37, 1, 4, U"", "ٱلدُّنۡيَاۖ: inside one word nun keeps its sound"},
    {6, 99, 22, 1, 4, U"", "قِنۡوَانٞ: inside one word"},
    {13, 4, 9, 2, 4, U"\u0646\u065E\u0648\u064E",
     "صِنۡوَانٞ وَغَيۡرُ: the first nun keeps its sound, the tanwin merges into waw"},
    {61, 4, 9, 2, 4, U"\u0646\u065E\u0645\u0651\u064E",
     "بُنۡيَٰنٞ مَّرۡصُوصٞ: the first nun keeps its sound, the tanwin merges into meem"},
    {2, 7, 11, 1, 4, U"", "عَظِيمٞ: tanwin at the end of the ayah"},
    {11, 42, 7, 2, 4, U"", "نُوحٌ ٱبۡنَهُۥ: before hamzat wasl the tanwin takes a kasra"},
};
INSTANTIATE_TEST_SUITE_P(IdghamGhunnah, RuleCaseTest, testing::ValuesIn(kIdghamGhunnah), caseName);

// Idgham without ghunnah: nun sakinah or tanwin before ل and ر only.
const RuleCase kIdghamNoGhunnah[] = {
    {2, 2, 5, 2, 5, U"\u062F\u0657\u0644\u0651\u0650", "هُدٗى لِّلۡمُتَّقِينَ: tanwin before lam"},
    {2, 5, 3, 2, 5, U"\u0646\u0631\u0651\u064E", "مِّن رَّبِّهِمۡۖ: nun before ra"},
    {2, 12, 4, 2, 5, U"\u0646\u0644\u0651\u064E", "وَلَٰكِن لَّا: nun before lam"},
    {104, 1, 2, 2, 5, U"\u0629\u0656\u0644\u0651\u064F", "هُمَزَةٖ لُّمَزَةٍ: tanwin on ta marbuta"},
    {75, 27, 1, 2, 5, U"", "مَنۡۜ رَاقٖ: the pause on nun keeps it clear"},
    {17, 24, 6, 2, 5, U"", "وَقُل رَّبِّ: lam sakinah is no nun"},
};
INSTANTIATE_TEST_SUITE_P(IdghamNoGhunnah, RuleCaseTest, testing::ValuesIn(kIdghamNoGhunnah), caseName);

// Ikhfa: nun sakinah or tanwin before the fifteen letters, meem sakinah before ba.
const RuleCase kIkhfa[] = {
    {2, 4, 7, 2, 6, U"\u0646\u0642\u064E", "مِن قَبۡلِكَ: nun before qaf across words"},
    {2, 3, 7, 1, 6, U"\u0646\u0641\u0650", "يُنفِقُونَ: inside one word"},
    {2, 10, 2, 2, 6, U"\u0636\u065E\u0641\u064E", "مَّرَضٞ فَزَادَهُمُ: tanwin before fa"},
    {2, 17, 4, 2, 6, U"\u0631\u0657\u0641\u064E", "نَارٗا فَلَمَّآ: over the silent alif"},
    {2, 8, 9, 2, 6, U"\u0645\u0628\u0650", "هُم بِمُؤۡمِنِينَ: ikhfa shafawi"},
    {21, 88, 6, 1, 6, U"\u0640\u06E8\u062C\u0650", "نُـۨجِي: the small nun before jim"},
    {2, 49, 2, 2, 6, U"", "مِّنۡ ءَالِ: izhar before hamza"},
    {2, 7, 10, 2, 6, U"", "عَذَابٌ عَظِيمٞ: izhar before ayn, and no rule at the stop"},
};
INSTANTIATE_TEST_SUITE_P(Ikhfa, RuleCaseTest, testing::ValuesIn(kIkhfa), caseName);

// Iqlab: nun sakinah or tanwin before ba, written with a small meem.
const RuleCase kIqlab[] = {
    {2, 27, 4, 2, 7, U"\u0646\u06E2\u0628\u064E", "مِنۢ بَعۡدِ: across words"},
    {2, 33, 2, 1, 7, U"\u0646\u06E2\u0628\u0650", "أَنۢبِئۡهُم: inside one word"},
    {2, 10, 8, 2, 7, U"\u0645\u064F\u06E2\u0628\u0650", "أَلِيمُۢ بِمَا: tanwin of damma"},
    {96, 15, 4, 2, 7, U"\u0639\u064E\u06E2\u0628\u0650", "لَنَسۡفَعَۢا بِٱلنَّاصِيَةِ: over the silent alif"},
    {2, 41, 9, 2, 7, U"\u0631\u0650\u06ED\u0628\u0650", "كَافِرِۭ بِهِۦۖ: low meem of the tanwin of kasra"},
    {110, 3, 6, 1, 7, U"", "تَوَّابَۢا: at the end of the ayah"},
};
INSTANTIATE_TEST_SUITE_P(Iqlab, RuleCaseTest, testing::ValuesIn(kIqlab), caseName);

// Qalqalah: ق ط ب ج د with sukun, and stopped on at the end of the ayah.
const RuleCase kQalqalah[] = {
    {2, 25, 8, 1, 8, U"\u062C\u06E1", "تَجۡرِي: jim with sukun"},
    {2, 61, 8, 1, 8, U"\u062F\u06E1", "فَٱدۡعُ: dal with sukun"},
    {112, 1, 3, 1, 8, U"\u062F\u064C", "أَحَدٌ: stopped on"},
    {113, 1, 3, 1, 8, U"\u0642\u0650", "ٱلۡفَلَقِ: stopped on"},
    {111, 1, 4, 1, 8, U"\u0628\u0651\u064E", "وَتَبَّ: stopped on with shadda"},
    {75, 27, 2, 1, 8, U"\u0642\u0656", "رَاقٖ: stopped on after a madd"},
    {18, 44, 8, 1, 8, U"\u0642\u06E1", "عُقۡبٗا: qaf with sukun; the ba before the final alif is not"},
    {18, 110, 23, 1, 8, U"", "أَحَدَۢا: fathatan: the stop is on the alif"},
    {2, 2, 3, 1, 8, U"", "رَيۡبَۛ: a pause mark inside the ayah: reading on"},
    {11, 42, 13, 2, 8, U"", "ٱرۡكَب مَّعَنَا: ba merged into meem"},
    {69, 1, 0, 1, 8, U"", "ٱلۡحَآقَّةُ: the stop is on ta marbuta"},
    {42, 2, 0, 1, 8, U"", "عٓسٓقٓ: letter names are no qalqalah"},
};
INSTANTIATE_TEST_SUITE_P(Qalqalah, RuleCaseTest, testing::ValuesIn(kQalqalah), caseName);

}  // namespace
