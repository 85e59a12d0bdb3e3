#include "indonesian_marks.h"

namespace glyphs {

namespace {

constexpr char32_t kAlif = 0x0627, kLam = 0x0644, kMeem = 0x0645, kNoon = 0x0646, kHa = 0x0647, kWaw = 0x0648,
                   kYa = 0x064A, kAlifWasla = 0x0671;
constexpr char32_t kFatha = 0x064E, kDamma = 0x064F, kKasra = 0x0650, kShadda = 0x0651, kDaggerAlif = 0x0670,
                   kSukun = 0x06E1, kSmallHighMeem = 0x06E2, kSmallWaw = 0x06E5, kSmallYa = 0x06E6, kNeverRead = 0x06DF,
                   kInvertedDamma = 0x0657, kStandingKasra = 0x0656, kSmallHighSeen = 0x06DC, kWordSakta = 0x08DD;
constexpr uint8_t kIdghamWithGhunnah = 4, kIkhfa = 6;

// A letter of the word: where its base stands and where its marks end.
struct Letter {
  size_t base;
  size_t end;
};

bool isBase(char32_t c) {
  return (c >= 0x0621 && c <= 0x064A) || c == kAlifWasla || c == 0x0640 || c == kSmallWaw || c == kSmallYa;
}

bool isVowel(char32_t c) { return (c >= 0x064B && c <= 0x0650) || (c >= 0x08F0 && c <= 0x08F2); }

bool isPauseMark(char32_t c) { return c >= 0x06D6 && c <= 0x06DC; }

std::vector<Letter> lettersOf(const std::u32string& text) {
  std::vector<Letter> letters;
  for (size_t i = 0; i < text.size(); ++i) {
    if (isBase(text[i]) || letters.empty())
      letters.push_back({i, i + 1});
    else
      letters.back().end = i + 1;
  }
  return letters;
}

// Builds a display word code point by code point.
struct Writer {
  DisplayWord word;
  void source(const SourceWord& from, size_t i) {
    add(from.text[i], std::u32string(1, from.text[i]), {static_cast<int>(i)});
  }
  void add(char32_t c, std::u32string writes, std::vector<int> typeIndex) {
    word.text += c;
    word.writes.push_back(std::move(writes));
    word.typeIndex.push_back(std::move(typeIndex));
  }
  // A sign the source leaves out, coloured as the letter it sits on.
  void sign(char32_t c, size_t letter) { add(c, U"", {static_cast<int>(letter)}); }
};

class WordMarks {
 public:
  WordMarks(const SourceWord& word, const SourceWord* next, const std::vector<uint8_t>& types)
      : word_(word), text_(word.text), letters_(lettersOf(word.text)), next_(next), types_(types) {}

  DisplayWord build() {
    for (size_t k = 0; k < letters_.size(); ++k) writeLetter(k);
    return std::move(out_.word);
  }

 private:
  uint8_t typeAt(size_t i) const { return types_[word_.sourceIndex[i]]; }
  bool has(size_t k, char32_t mark) const { return text_.find(mark, letters_[k].base + 1) < letters_[k].end; }
  bool hasVowel(size_t k) const {
    for (size_t i = letters_[k].base + 1; i < letters_[k].end; ++i)
      if (isVowel(text_[i])) return true;
    return false;
  }
  char32_t base(size_t k) const { return text_[letters_[k].base]; }

  // ٱللَّه, لِلَّه: the doubled lam after a lam, the ha after it ending the word (or ٱللَّهُمَّ).
  bool nameOfGod(size_t k) const {
    if (k == 0 || k + 1 >= letters_.size() || base(k) != kLam || base(k - 1) != kLam || base(k + 1) != kHa)
      return false;
    if (!has(k, kShadda) || !has(k, kFatha)) return false;
    return k + 2 == letters_.size() || (k + 3 == letters_.size() && base(k + 2) == kMeem && has(k + 2, kShadda));
  }

  // A bare alif, waw or ya that lengthens the vowel before it, read long (not dropped before a
  // hamzat al-wasl that opens the next word).
  bool naturalMadd(size_t k) const {
    const char32_t c = base(k);
    if (c != kAlif && c != kWaw && c != kYa) return false;
    for (size_t i = letters_[k].base + 1; i < letters_[k].end; ++i)
      if (!isPauseMark(text_[i])) return false;
    size_t before = k;
    do {
      if (before == 0) return false;
      --before;
    } while (has(before, kNeverRead));
    const char32_t vowel = c == kAlif ? kFatha : c == kWaw ? kDamma : kKasra;
    if (!has(before, vowel)) return false;
    for (size_t i = letters_[before].base + 1; i < letters_[before].end; ++i)
      if (isVowel(text_[i]) && text_[i] != vowel) return false;
    bool lastSounded = true;
    for (size_t j = k + 1; j < letters_.size(); ++j) lastSounded = lastSounded && has(j, kNeverRead);
    return !(lastSounded && next_ && !next_->text.empty() && next_->text[0] == kAlifWasla);
  }

  // The pronoun's ha with its vowel lengthened by a small waw or ya that ends the word.
  bool silah(size_t k) const {
    if (base(k) != kHa || k + 1 >= letters_.size() || k + 2 < letters_.size()) return false;
    const char32_t small = base(k + 1);
    return letters_[k].end == letters_[k].base + 2 && ((small == kSmallWaw && text_[letters_[k].base + 1] == kDamma) ||
                                                       (small == kSmallYa && text_[letters_[k].base + 1] == kKasra));
  }

  void writeMarks(size_t k, size_t from) {
    for (size_t i = from; i < letters_[k].end; ++i) {
      if (text_[i] == kFatha && nameOfGod(k))
        out_.add(kDaggerAlif, U"\u064E", {static_cast<int>(i)});
      else if (text_[i] == kSmallHighSeen && k + 1 == letters_.size())
        // The saktah after the word (inside a word the small seen says the sad is read as a seen).
        out_.add(kWordSakta, U"\u06DC", {static_cast<int>(i)});
      else
        out_.source(word_, i);
      if (text_[i] == kSmallHighMeem && base(k) == kNoon && !hasVowel(k)) out_.sign(kSukun, letters_[k].base);
    }
  }

  void writeLetter(size_t k) {
    const size_t b = letters_[k].base;
    if (k > 0 && silah(k - 1)) {
      // Written into the ha's inverted damma or standing kasra; its own marks (a maddah) follow.
      writeMarks(k, b + 1);
      return;
    }
    out_.source(word_, b);
    const char32_t c = base(k);
    const bool idgham = k == 0 && (c == kYa || c == kWaw) && typeAt(b) == kIdghamWithGhunnah && !has(k, kShadda);
    const bool ikhfaNoon = c == kNoon && !hasVowel(k) && !has(k, kShadda) && !has(k, kSukun) &&
                           !has(k, kSmallHighMeem) && typeAt(b) == kIkhfa;
    if (idgham) out_.sign(kShadda, b);
    if (ikhfaNoon || naturalMadd(k)) out_.sign(kSukun, b);
    if (silah(k)) {
      const size_t vowel = b + 1, small = letters_[k + 1].base;
      out_.add(base(k + 1) == kSmallWaw ? kInvertedDamma : kStandingKasra, std::u32string{text_[vowel], text_[small]},
               {static_cast<int>(vowel), static_cast<int>(small)});
      return;
    }
    writeMarks(k, b + 1);
  }

  const SourceWord& word_;
  const std::u32string& text_;
  std::vector<Letter> letters_;
  const SourceWord* next_;
  const std::vector<uint8_t>& types_;
  Writer out_;
};

}  // namespace

DisplayWord plainWord(const SourceWord& word) {
  Writer out;
  for (size_t i = 0; i < word.text.size(); ++i) out.source(word, i);
  return out.word;
}

std::vector<DisplayWord> indonesianWords(const SourceAyah& ayah, const std::vector<uint8_t>& types) {
  std::vector<DisplayWord> words;
  for (size_t w = 0; w < ayah.words.size(); ++w) {
    const SourceWord* next = w + 1 < ayah.words.size() ? &ayah.words[w + 1] : nullptr;
    words.push_back(WordMarks(ayah.words[w], next, types).build());
  }
  return words;
}

}  // namespace glyphs
