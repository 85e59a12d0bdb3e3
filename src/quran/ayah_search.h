#pragma once
// Search over a surah's ayahs: the Arabic, the transliteration and the translation. The query and
// the texts are compared folded, so that readers find what they mean however they type it:
// - everywhere: case, accents and the transliteration's diacritics ("sulaiman" finds "Sulaimān"),
//   the ʻain and hamzah signs, apostrophes and hyphens ("alhamdu" finds "al-ḥamdu"), runs of spaces;
// - in Arabic script: every vowel, sign and Quranic mark, the forms of alif (أ إ آ ٱ → ا), the
//   hamzah's seats (ؤ → و, ئ → ي), tā marbūṭa and hā (ة → ه), alif maqṣūra and yā (ى → ي), the
//   tatweel; the small letters of the Uthmani script (the dagger alif, small wāw and yā) may be
//   typed as full letters or left out ("كتاب" and "كتب" both find "كِتَٰب").
// Results give every match as a byte range of the original text, for highlighting.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct SearchableAyah {
  int number = 0;
  std::string arabic;
  std::string transliteration;
  std::string translation;
};

enum class SearchField { Arabic, Transliteration, Translation };

struct SearchSpan {
  SearchField field = SearchField::Arabic;
  std::size_t begin = 0;  // bytes into that field's text
  std::size_t end = 0;
  bool operator==(const SearchSpan&) const = default;
};

struct SearchHit {
  int ayah = 0;
  std::vector<SearchSpan> spans;  // by field, then in text order; never overlapping
};

class AyahSearch {
 public:
  // Folds every text once; finding then only compares.
  explicit AyahSearch(const std::vector<SearchableAyah>& ayahs);

  // The ayahs with at least one match, in order. A query that folds to nothing (only spaces or
  // marks) finds nothing.
  std::vector<SearchHit> find(std::string_view query) const;

  // A text as it is compared: one entry per folded code point, with the bytes of the original
  // it stands for.
  struct Folded {
    std::u32string chars;
    std::vector<bool> optional;  // a small letter, matched by its full letter or skipped
    std::vector<std::size_t> begin, end;
  };
  static Folded fold(std::string_view text, bool isQuery);

 private:
  struct Entry {
    int number;
    Folded fields[3];  // in SearchField's order
  };
  std::vector<Entry> entries_;
};
