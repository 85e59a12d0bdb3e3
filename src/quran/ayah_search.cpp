#include "quran/ayah_search.h"

#include "engine/platform/text_fold.h"

namespace {

// What an Arabic-script or punctuation code point becomes before the general folding.
enum class Kind { Fold, Letter, Optional, Mark, Skip, Space };

struct Rule {
  Kind kind;
  char32_t letter;  // for Letter and Optional
};

Rule ruleFor(char32_t c) {
  switch (c) {
    case 0x0671: return {Kind::Letter, 0x0627};    // alif waṣla
    case 0x0629: return {Kind::Letter, 0x0647};    // tā marbūṭa → hā
    case 0x0649: return {Kind::Letter, 0x064A};    // alif maqṣūra → yā
    case 0x06CC: return {Kind::Letter, 0x064A};    // Farsi yā, as Persian and Urdu keyboards type it
    case 0x06A9: return {Kind::Letter, 0x0643};    // keheh, the same for kāf
    case 0x06C1:                                   // heh goal and
    case 0x06BE: return {Kind::Letter, 0x0647};    // heh doachashmee, Urdu keyboards' hā
    case 0x06D2: return {Kind::Letter, 0x064A};    // yeh barree, Urdu's final yā
    case 0x0670: return {Kind::Optional, 0x0627};  // dagger alif
    case 0x06E5: return {Kind::Optional, 0x0648};  // small wāw
    case 0x06E6:                                   // small yā
    case 0x06E7: return {Kind::Optional, 0x064A};  // small high yā
    case 0x0640: return {Kind::Mark, 0};           // tatweel
    case 0x2009: return {Kind::Mark, 0};           // the carrier of marks in 2:72
    case 0x06DE:                                   // rub el hizb
    case 0x06E9: return {Kind::Skip, 0};           // sajdah
    case 0x02BB:                                   // ʻain (Indonesian scheme)
    case 0x02BC:                                   // hamzah (Indonesian scheme)
    case 0x02BE:                                   // hamzah (English scheme)
    case 0x02BF:                                   // ʿain (English scheme)
    case U'\'':
    case 0x2019:  // right single quotation mark, the typographic apostrophe
    case U'`':
    case U'-': return {Kind::Skip, 0};
    case U' ':
    case U'\t':
    case U'\n':
    case U'\r':
    case 0x00A0: return {Kind::Space, 0};
    default: return {Kind::Fold, 0};
  }
}

// Whether `query` matches `text` from `start`; on a match, `last` is the last text position used.
bool matchAt(const AyahSearch::Folded& text, std::size_t start, const std::u32string& query, std::size_t& last) {
  std::size_t i = start;
  for (std::size_t j = 0; j < query.size();) {
    if (i >= text.chars.size()) return false;
    if (text.chars[i] == query[j]) {
      last = i++;
      ++j;
    } else if (text.optional[i] && j > 0) {
      ++i;  // a small letter the query leaves out
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

AyahSearch::Folded AyahSearch::fold(std::string_view text, bool isQuery) {
  Folded folded;
  auto push = [&](char32_t c, bool optional, std::size_t begin, std::size_t end) {
    folded.chars.push_back(c);
    folded.optional.push_back(optional);
    folded.begin.push_back(begin);
    folded.end.push_back(end);
  };
  std::size_t pos = 0;
  char32_t c = 0;
  for (std::size_t begin = pos; engine::nextCodePoint(text, pos, c); begin = pos) {
    const Rule rule = ruleFor(c);
    std::u32string letters;
    switch (rule.kind) {
      case Kind::Letter: letters = rule.letter; break;
      case Kind::Optional: push(rule.letter, !isQuery, begin, pos); continue;
      case Kind::Space:
        if (!folded.chars.empty() && folded.chars.back() != U' ') push(U' ', false, begin, pos);
        continue;
      case Kind::Skip: continue;
      case Kind::Mark: break;
      case Kind::Fold: letters = engine::foldForMatching(c); break;
    }
    // A mark, which folds to nothing, belongs to the letter before it: a match that ends on that
    // letter covers its marks too.
    if (letters.empty() && !folded.chars.empty()) folded.end.back() = pos;
    for (char32_t letter : letters) push(letter, false, begin, pos);
  }
  if (!folded.chars.empty() && folded.chars.back() == U' ') {
    folded.chars.pop_back();
    folded.optional.pop_back();
    folded.begin.pop_back();
    folded.end.pop_back();
  }
  return folded;
}

AyahSearch::AyahSearch(const std::vector<SearchableAyah>& ayahs) {
  entries_.reserve(ayahs.size());
  for (const SearchableAyah& ayah : ayahs) {
    entries_.push_back(
        {ayah.number, {fold(ayah.arabic, false), fold(ayah.transliteration, false), fold(ayah.translation, false)}});
  }
}

std::vector<SearchHit> AyahSearch::find(std::string_view query) const {
  const std::u32string folded = fold(query, true).chars;
  std::vector<SearchHit> hits;
  if (folded.empty()) return hits;
  for (const Entry& entry : entries_) {
    SearchHit hit{entry.number, {}};
    for (int field = 0; field < 3; ++field) {
      const Folded& text = entry.fields[field];
      for (std::size_t i = 0; i < text.chars.size(); ++i) {
        std::size_t last = 0;
        if (text.chars[i] != folded[0] || !matchAt(text, i, folded, last)) continue;
        hit.spans.push_back({static_cast<SearchField>(field), text.begin[i], text.end[last]});
        i = last;
      }
    }
    if (!hit.spans.empty()) hits.push_back(std::move(hit));
  }
  return hits;
}
