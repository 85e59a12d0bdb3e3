#include "own_wa_fa.h"

#include <algorithm>
#include <string>
#include <vector>

namespace texts {
namespace {

// The words, written as in the text with their vowels. Every word of the Quran that starts with
// wa/fa and a vowelled letter was checked against two signs: whether the rest of the word stands
// as a word of its own elsewhere (then wa/fa is the conjunction), and whether the word itself
// follows the article, bi-, li-, wa- or fa- elsewhere (then its wa/fa is its own). These are the
// words the signs left open or that the second sign named, read one by one.

// Beginnings: a word matches when it starts with the letters and vowels given; the last letter
// given may carry more marks (its case ending), but not a different doubling.
// clang-format off
constexpr std::u32string_view kBeginnings[] = {
    // w-l-d, w-l-y
    U"وَلَدً", U"وَلَدٌ", U"وَلَدٍ", U"وَلَدِه", U"وَلِيّ", U"وَلِيد", U"وَلِيج", U"وَلَٰيَت",
    // w-ʻ-d, w-j-d, w-j-h, w-j-l, w-j-b
    U"وَعَدۡن", U"وَعَدت", U"وَعَدَك", U"وَعَدَه", U"وَعَدَن", U"وَعَدُوه", U"وَعِيد", U"وَجَدۡ", U"وَجَدت",
    U"وَجَدَه", U"وَجَدُو", U"وَجِيه", U"وَجِل", U"وَجَبَت",
    // w-k-l, w-k-z, w-q-y, w-q-ʻ, w-q-d, w-q-r, w-s-ʻ, w-s-ṭ, w-ṣ-y, w-ṣ-l, w-d-d
    U"وَكِيل", U"وَكَز", U"وَقَىٰ", U"وَقَعَت", U"وَقُود", U"وَقَار", U"وَسِع", U"وَسَط", U"وَصِيّ", U"وَصِيل", U"وَدُود",
    // w-h-b, w-h-n, w-r-y, w-r-th, w-r-d, w-r-q, w-z-r, w-ḍ-ʻ, w-ṭ-r, w-th-q, w-b-l (wabīl, wabāl), w-ḥ-d
    U"وَهَبَت", U"وَهَنُو", U"وَرَآ", U"وَرِث", U"وَرَثَة", U"وَرَدُو", U"وَرَق", U"وَزِير", U"وَضَع",
    U"وَطَر", U"وَثَاق", U"وَبِيل", U"وَبَال", U"وَحِيد",
    // f-ʻ-l, f-r-ḥ, f-r-q, f-r-ḍ, f-r-y, f-r-gh, f-r-r, f-r-sh
    U"فَعَلۡ", U"فَعَلُو", U"فَعَلَه", U"فَرِح", U"فَرِيق", U"فَرِيضَ", U"فَرِيّ", U"فَرَض", U"فَرَغ", U"فَرَق",
    U"فَرَر", U"فَرَش",
    // f-z-ʻ, f-s-d, f-s-q, f-sh-l, f-ṣ-l, f-ṭ-r
    U"فَزَع", U"فَزِع", U"فَسَاد", U"فَسَقُو", U"فَشِل", U"فَصَلَ", U"فَطَر",
    // f-t-y, f-t-l, f-t-ḥ, f-t-n
    U"فَتَىٰ", U"فَتً", U"فَتَيَٰ", U"فَتَيَان", U"فَتِيل", U"فَتَحُو", U"فَتَنَّ", U"فَتَنُو", U"فَتَنت",
    // f-q-r, f-kh-r, f-k-h, f-w-q, f-l-k
    U"فَقِير", U"فَخُور", U"فَكِه", U"فَوَٰكِه", U"فَوَاق", U"فَلَكٍ",
};
// clang-format on

// Whole words: the word is exactly these letters and vowels (a silent letter may follow). The
// same letters begin words in which wa/fa is the conjunction (wa ʻadasihā, wa qaʻada, fa ʻalā).
// (fataḥnā is whole too: فَتَحۡ also begins fa taḥrīru.)
// clang-format off
constexpr std::u32string_view kWholeWords[] = {
    U"وَلَدَ", U"وَعَدَ", U"وَجَدَ", U"وَجَدَا", U"وَقَعَ", U"وَهَبَ", U"وَهَبۡنَا", U"وَهَنَ", U"وَزَرَ", U"وَقَبَ",
    U"وَسَقَ", U"وَرَدَ", U"فَعَلَ", U"فَتَحَ", U"فَتَحۡنَا",
};
// clang-format on

constexpr char32_t kShadda = 0x0651, kSilent = 0x0652, kSilentInWasl = 0x06E0, kMaddah = 0x0653;

// One letter with the marks that tell how it is read; pause marks and the like are left out,
// and the open tanwins count as the plain ones.
struct Letter {
  char32_t base = 0;
  std::u32string marks;  // sorted
  bool silent = false;
};

char32_t plainMark(char32_t m) {
  switch (m) {
    case 0x0657: return 0x064B;
    case 0x065E: return 0x064C;
    case 0x0656: return 0x064D;
    default: return m;
  }
}

bool isReadingMark(char32_t m) {
  return (m >= 0x064B && m <= 0x0651) || m == 0x06E1 || m == 0x0670 || m == kMaddah || m == 0x0654 || m == 0x0655;
}

std::vector<Letter> lettersOf(std::u32string_view text) {
  std::vector<Letter> letters;
  for (char32_t c : text) {
    if ((c >= 0x0621 && c <= 0x064A) || c == 0x0671) {
      letters.push_back({c, {}});
    } else if (!letters.empty()) {
      if (c == kSilent || c == kSilentInWasl) letters.back().silent = true;
      const char32_t m = plainMark(c);
      if (isReadingMark(m)) letters.back().marks += m;
    }
  }
  for (Letter& l : letters) std::sort(l.marks.begin(), l.marks.end());
  return letters;
}

bool hasShadda(const std::u32string& marks) { return marks.find(kShadda) != std::u32string::npos; }

bool contains(const std::u32string& all, const std::u32string& some) {
  return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

bool startsWith(const std::vector<Letter>& word, const std::vector<Letter>& entry, bool whole) {
  if (word.size() < entry.size()) return false;
  for (size_t i = 0; i < entry.size(); ++i) {
    const Letter& w = word[i];
    const Letter& e = entry[i];
    if (w.base != e.base) return false;
    const bool openEnded = i + 1 == entry.size() && !whole;
    if (!openEnded) {
      if (w.marks != e.marks) return false;
    } else if (!e.marks.empty() && (!contains(w.marks, e.marks) || hasShadda(w.marks) != hasShadda(e.marks))) {
      return false;
    }
  }
  if (!whole) return true;
  return std::all_of(word.begin() + static_cast<long>(entry.size()), word.end(),
                     [](const Letter& l) { return l.silent; });
}

// The two lists read into letters once.
struct Entry {
  std::vector<Letter> letters;
  bool whole;
};

const std::vector<Entry>& entries() {
  static const std::vector<Entry> all = [] {
    std::vector<Entry> list;
    for (std::u32string_view entry : kBeginnings) list.push_back({lettersOf(entry), false});
    for (std::u32string_view entry : kWholeWords) list.push_back({lettersOf(entry), true});
    return list;
  }();
  return all;
}

}  // namespace

bool wawOrFaIsOwnLetter(std::u32string_view word) {
  const std::vector<Letter> letters = lettersOf(word);
  return std::any_of(entries().begin(), entries().end(),
                     [&](const Entry& e) { return startsWith(letters, e.letters, e.whole); });
}

}  // namespace texts
