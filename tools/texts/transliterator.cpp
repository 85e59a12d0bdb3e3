#include "transliterator.h"

#include "own_wa_fa.h"
#include "utf8.h"

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace texts {
namespace {

// ---- The source's letters and marks ---------------------------------------------------

// Letters
constexpr char32_t kHamza = 0x0621, kAlifHamzaAbove = 0x0623, kWawHamza = 0x0624, kAlifHamzaBelow = 0x0625,
                   kYaHamza = 0x0626, kAlif = 0x0627, kTaMarbuta = 0x0629, kSad = 0x0635, kLam = 0x0644, kNoon = 0x0646,
                   kHa = 0x0647, kWaw = 0x0648, kAlifMaqsura = 0x0649, kYa = 0x064A, kFa = 0x0641, kAlifWasla = 0x0671,
                   kTatweel = 0x0640, kThinSpace = 0x2009;
// Vowels and tanwin; the open tanwins (before idgham and ikhfa) have code points of their own.
constexpr char32_t kFathatan = 0x064B, kDammatan = 0x064C, kKasratan = 0x064D, kFatha = 0x064E, kDamma = 0x064F,
                   kKasra = 0x0650, kOpenKasratan = 0x0656, kOpenFathatan = 0x0657, kOpenDammatan = 0x065E,
                   kImala = 0x065C;
// Other marks. U+0652 marks a letter that is written but never read; U+06E1 is the sukun.
constexpr char32_t kShadda = 0x0651, kSilent = 0x0652, kMaddah = 0x0653, kHamzaAbove = 0x0654, kHamzaBelow = 0x0655,
                   kDaggerAlif = 0x0670, kSukun = 0x06E1, kSmallHighMeem = 0x06E2, kSmallLowMeem = 0x06ED,
                   kSmallWaw = 0x06E5, kSmallYa = 0x06E6, kSmallHighYa = 0x06E7, kSmallHighNoon = 0x06E8,
                   kSilentInWasl = 0x06E0, kSmallHighSeen = 0x06DC;
// Pause marks that call for a stop: "stopping is better" and "stop required".
constexpr char32_t kStopPreferred = 0x06D7, kStopRequired = 0x06D8;

bool isBaseLetter(char32_t c) { return (c >= 0x0621 && c <= 0x064A) || c == kAlifWasla || c == kThinSpace; }

bool isHamzaLetter(char32_t c) {
  return c == kHamza || c == kAlifHamzaAbove || c == kWawHamza || c == kAlifHamzaBelow || c == kYaHamza;
}

// The consonant table of the guideline.
std::string consonantOf(char32_t letter) {
  switch (letter) {
    case 0x0628: return "b";
    case 0x062A: return "t";
    case 0x062B: return "ṡ";
    case 0x062C: return "j";
    case 0x062D: return "ḥ";
    case 0x062E: return "kh";
    case 0x062F: return "d";
    case 0x0630: return "ż";
    case 0x0631: return "r";
    case 0x0632: return "z";
    case 0x0633: return "s";
    case 0x0634: return "sy";
    case 0x0635: return "ṣ";
    case 0x0636: return "ḍ";
    case 0x0637: return "ṭ";
    case 0x0638: return "ẓ";
    case 0x0639: return "ʻ";
    case 0x063A: return "g";
    case 0x0641: return "f";
    case 0x0642: return "q";
    case 0x0643: return "k";
    case 0x0644: return "l";
    case 0x0645: return "m";
    case 0x0646: return "n";
    case 0x0647: return "h";
    case 0x0648: return "w";
    case 0x0649: return "y";
    case 0x064A: return "y";
    case 0x0629: return "t";
    default: return isHamzaLetter(letter) ? "ʼ" : "";
  }
}

// Names of the disjoined letters that open some surahs.
std::string letterName(char32_t letter) {
  switch (letter) {
    case kAlif: return "alif";
    case kLam: return "lām";
    case 0x0645: return "mīm";
    case kSad: return "ṣād";
    case 0x0631: return "rā";
    case 0x0643: return "kāf";
    case kHa: return "hā";
    case kYa: return "yā";
    case 0x0639: return "ʻain";  // spelt per scheme: ʻain, ʿayn
    case 0x0637: return "ṭā";
    case 0x0633: return "sīn";
    case 0x062D: return "ḥā";
    case 0x0642: return "qāf";
    case kNoon: return "nūn";
    default: return "";
  }
}

struct Cluster {
  char32_t base = 0;
  std::u32string marks;
  bool has(char32_t mark) const { return marks.find(mark) != std::u32string::npos; }
};

// ---- Sounds of a word -----------------------------------------------------------------

enum class Tanwin { None, Plain, Iqlab };

// One pronounced consonant with what follows it, or a hamzat al-wasl.
struct Phone {
  char32_t letter = 0;
  std::string consonant;
  std::string vowel;  // "", a i u e, ā ī ū ē, or the diphthongs ai au
  Tanwin tanwin = Tanwin::None;
  bool openTanwin = false;  // written open: merged into or hidden before the next letter
  bool geminate = false;
  bool unmarked = false;  // no vowel and no sukun: merges into a doubled letter after it
  bool hasSukun = false;
  bool taMarbuta = false;
  bool silah = false;       // long vowel of the pronoun suffix, dropped at a stop
  bool longAtStop = false;  // alif read only at a stop (anā)
  bool wasla = false;
  bool article = false;  // hamzat al-wasl of the article
  bool hamza = false;
  bool hyphenAfter = false;  // the article's lam before a moon letter
  bool sunSplit = false;     // first letter after the article, assimilated: "r-r"
};

struct Word {
  std::vector<Phone> phones;
  bool stopAfter = false;
  bool disjoinedLetters = false;
  std::u32string letters;   // the disjoined letters, read by their names
  size_t apartLetters = 0;  // leading one-letter words written apart: "wa iyyāka", "fa wa rabbika"
};

bool isShortVowel(const std::string& v) { return v == "a" || v == "i" || v == "u" || v == "e"; }

void lengthen(std::string& vowel) {
  if (vowel == "a")
    vowel = "ā";
  else if (vowel == "i")
    vowel = "ī";
  else if (vowel == "u")
    vowel = "ū";
  else if (vowel == "e")
    vowel = "ē";
}

std::string shortened(const std::string& vowel) {
  if (vowel == "ā") return "a";
  if (vowel == "ī") return "i";
  if (vowel == "ū") return "u";
  if (vowel == "ē") return "e";
  return vowel;
}

// Reads the vowel or tanwin of one letter.
void readVowel(const Cluster& cl, Phone& p) {
  if (cl.has(kFatha))
    p.vowel = "a";
  else if (cl.has(kKasra))
    p.vowel = "i";
  else if (cl.has(kDamma))
    p.vowel = "u";
  else if (cl.has(kImala))
    p.vowel = "e";
  if (cl.has(kFathatan) || cl.has(kOpenFathatan)) p.vowel = "a", p.tanwin = Tanwin::Plain;
  if (cl.has(kKasratan) || cl.has(kOpenKasratan)) p.vowel = "i", p.tanwin = Tanwin::Plain;
  if (cl.has(kDammatan) || cl.has(kOpenDammatan)) p.vowel = "u", p.tanwin = Tanwin::Plain;
  p.openTanwin = cl.has(kOpenFathatan) || cl.has(kOpenKasratan) || cl.has(kOpenDammatan);
  // A short vowel with a small meem is a tanwin turned into m before b (iqlab).
  if (!p.vowel.empty() && (cl.has(kSmallHighMeem) || cl.has(kSmallLowMeem))) p.tanwin = Tanwin::Iqlab;
}

bool hasVowelMark(const Cluster& cl) {
  for (char32_t m :
       {kFatha, kKasra, kDamma, kImala, kFathatan, kKasratan, kDammatan, kOpenFathatan, kOpenKasratan, kOpenDammatan})
    if (cl.has(m)) return true;
  return false;
}

// Turns the letters of one word into its sounds.
std::vector<Phone> readPhones(const std::vector<Cluster>& clusters) {
  std::vector<Phone> phones;
  auto lastVowel = [&]() -> std::string* { return phones.empty() ? nullptr : &phones.back().vowel; };
  for (const Cluster& cl : clusters) {
    if (cl.has(kSilent)) continue;
    const bool vowelled = hasVowelMark(cl);
    const bool hamzaMark = cl.has(kHamzaAbove) || cl.has(kHamzaBelow);
    const char32_t base = cl.base;
    Phone p;
    p.letter = base;
    if (base == kAlifWasla) {
      p.wasla = true;
      phones.push_back(p);
      continue;
    }
    if (base == kTatweel || base == kThinSpace) {
      // A bare seat: a hamza, a small noon or small ya standing for an unwritten letter,
      // or a sign that lengthens the vowel before it.
      if (hamzaMark) {
        p.consonant = "ʼ", p.hamza = true;
      } else if (cl.has(kSmallHighNoon)) {
        p.consonant = "n";
      } else if ((cl.has(kSmallHighYa) || cl.has(kSmallYa)) && vowelled) {
        p.consonant = "y";
      } else {
        if (std::string* v = lastVowel()) {
          if (cl.has(kDaggerAlif) && *v == "a") lengthen(*v);
          if ((cl.has(kSmallHighYa) || cl.has(kSmallYa)) && *v == "i") lengthen(*v);
          if (cl.has(kSmallWaw) && *v == "u") lengthen(*v);
        }
        continue;
      }
    } else if (base == kAlif && !hamzaMark) {
      if (!phones.empty()) {
        Phone& prev = phones.back();
        if (cl.has(kSilentInWasl))
          prev.longAtStop = true;
        else if (prev.tanwin == Tanwin::None && prev.vowel == "a")
          lengthen(prev.vowel);
      }
      continue;
    } else if (base == kAlifMaqsura && !vowelled && !cl.has(kShadda)) {
      if (!phones.empty() && phones.back().tanwin == Tanwin::None) {
        std::string& v = phones.back().vowel;
        if (v == "a" || v == "e") lengthen(v);
      }
      continue;
    } else if ((base == kWaw || base == kYa) && !vowelled && !cl.has(kShadda) && !hamzaMark) {
      std::string* v = lastVowel();
      const std::string own = base == kWaw ? "u" : "i";
      if (v && cl.has(kDaggerAlif) && *v == "a") {
        lengthen(*v);
        continue;
      }
      if (v && *v == own) {
        lengthen(*v);
        continue;
      }
      if (v && *v == "a" && phones.back().tanwin == Tanwin::None) {
        *v = base == kWaw ? "au" : "ai";
        continue;
      }
      p.consonant = consonantOf(base);
    } else {
      p.hamza = isHamzaLetter(base) || hamzaMark;
      p.consonant = p.hamza ? "ʼ" : consonantOf(base);
      if (base == kSad && cl.has(kSmallHighSeen)) p.consonant = "s";
      if (base == kNoon && !vowelled && cl.has(kSmallHighMeem)) p.consonant = "m";
      p.taMarbuta = base == kTaMarbuta;
    }
    readVowel(cl, p);
    p.geminate = cl.has(kShadda);
    p.hasSukun = cl.has(kSukun);
    const bool bareSeat = base == kTatweel || base == kThinSpace;
    // On a bare hamza seat without a vowel the dagger alif stands for the seat itself (2:72
    // iddāraʼtum); after the hamza's fatha it is the long vowel (al-ʼāna, khaṭīʼātikum).
    if (cl.has(kDaggerAlif) && (!bareSeat || p.vowel == "a") && (p.vowel.empty() || p.vowel == "a")) p.vowel = "ā";
    if (p.hamza && p.vowel.empty() && cl.has(kMaddah)) p.vowel = "ā";
    if (cl.has(kSmallWaw) && p.vowel == "u") p.vowel = "ū", p.silah = true;
    if ((cl.has(kSmallYa) || cl.has(kSmallHighYa)) && !bareSeat && p.vowel == "i") p.vowel = "ī", p.silah = true;
    p.unmarked = p.vowel.empty() && !p.hasSukun && !p.geminate && p.consonant != "m";
    if (base == kNoon && cl.has(kSmallHighMeem)) p.unmarked = false;
    phones.push_back(p);
  }
  return phones;
}

// Whether the lam at `lam` and the ha after it end the word as the name of God does: allāh,
// allāhumma, lillāh, but not al-lahw, al-lahab.
bool isNameOfGod(const std::vector<Phone>& ph, size_t lam) {
  if (lam + 1 >= ph.size() || ph[lam].letter != kLam || ph[lam + 1].letter != kHa || ph[lam + 1].hasSukun) return false;
  const size_t rest = ph.size() - (lam + 2);
  return rest == 0 || (rest == 1 && ph.back().letter == 0x0645 && ph.back().geminate);
}

// The letters before which the article keeps its lam.
bool isMoonLetter(char32_t letter) {
  static const std::u32string moon =
      U"\u0621\u0623\u0625\u0628\u062C\u062D\u062E\u0639\u063A\u0641\u0642\u0643\u0645\u0648\u0647\u064A\u0640";
  return moon.find(letter) != std::u32string::npos;
}

// Marks the article al-: the lam stays before a moon letter ("al-qamar"), merges into a sun
// letter ("ar-raḥmān"), and gives the name of God its own form ("allāh", "lillāh").
void markArticle(std::vector<Phone>& ph) {
  for (size_t k = 0; k + 1 < ph.size(); ++k) {
    // The interrogative hamza takes the place of the article's hamzat al-wasl, lengthened
    // (ءَآللَّهُ āllāhu, ءَآلۡـَٰٔنَ āl-āna).
    const bool interrogative = k == 0 && ph[0].hamza && ph[0].vowel == "ā";
    const bool afterWasla = ph[k].wasla || interrogative;
    // li- or la- before an article whose alif is not written: lil-muttaqīn, lin-nās.
    const bool afterLi = !afterWasla && ph[k].letter == kLam && (ph[k].vowel == "i" || ph[k].vowel == "a") &&
                         (k == 0 || (k == 1 && (ph[0].letter == kWaw || ph[0].letter == kFa)));
    if (!afterWasla && !afterLi) continue;
    Phone& lam = ph[k + 1];
    if (lam.letter != kLam) continue;
    if (afterWasla && lam.geminate && !lam.vowel.empty()) {
      // alladhī: the article's lam and the word's lam are written as one doubled lam.
      lam.sunSplit = true;
      ph[k].article = ph[k].wasla;
      continue;
    }
    if (afterLi && lam.geminate && !lam.vowel.empty()) {
      if (isNameOfGod(ph, k + 1))
        lengthen(lam.vowel);  // lillāh
      else
        lam.sunSplit = true;  // lil-lażīna
      continue;
    }
    if (!lam.vowel.empty() || lam.geminate || k + 2 >= ph.size()) continue;
    if (lam.hasSukun) {
      // Before a sun letter a lam with sukun is part of the word (iltaqā), not the article.
      if (!isMoonLetter(ph[k + 2].letter)) continue;
      lam.hyphenAfter = true;
    } else if (lam.unmarked && ph[k + 2].geminate) {
      if (isNameOfGod(ph, k + 2))
        lengthen(ph[k + 2].vowel);
      else
        ph[k + 2].sunSplit = true;
      ph.erase(ph.begin() + static_cast<long>(k) + 1);
    } else {
      continue;
    }
    if (ph[k].wasla) ph[k].article = true;
  }
}

// Whether the conjunction wa or fa that opens a word is written apart from it ("wa qāla",
// "fa man", "wa iyyāka"). It stays joined where the letter after it loses its vowel or its alif
// in the reading (wal-arḍi, waḍrib, wattabaʻa, falyaʻmal, faʼwū), and a wa or fa that is the
// word's own first letter is no conjunction (walad, faḍl, wāḥid, wadda).
bool conjunctionApart(const std::vector<Cluster>& clusters, const std::vector<Phone>& ph, size_t at) {
  if (at + 2 > clusters.size() || at + 2 > ph.size()) return false;
  const Cluster& first = clusters[at];
  // (A doubled waw is the conjunction taking in the nun or tanwin before it: raḥmataw wa.)
  if ((first.base != kWaw && first.base != kFa) || ph[at].vowel != "a") return false;
  const Cluster& next = clusters[at + 1];
  if (next.base == kAlifWasla || next.has(kSukun)) return false;
  if (isHamzaLetter(next.base) || next.has(kHamzaAbove) || next.has(kHamzaBelow)) return true;
  if (next.has(kShadda) || next.base == kAlif) return false;
  std::u32string rest;
  for (size_t i = at; i < clusters.size(); ++i) rest += clusters[i].base + clusters[i].marks;
  return !wawOrFaIsOwnLetter(rest);
}

// The letters as they are read: the rasm's extra ya before a doubled ya is not read (68:6
// بِأَييِّكُمُ bi-ayyikum), and a small ya that carries a vowel of its own is a ya after the letter
// it sits on (27:36 ءَاتَىٰنِۦَ ātāniya).
std::vector<Cluster> readLetters(std::vector<Cluster> clusters) {
  std::vector<Cluster> read;
  for (size_t i = 0; i < clusters.size(); ++i) {
    Cluster& cl = clusters[i];
    const bool extraLetter = (cl.base == kYa || cl.base == kWaw) && cl.marks.empty() && i + 1 < clusters.size() &&
                             clusters[i + 1].base == cl.base && clusters[i + 1].has(kShadda);
    if (extraLetter) continue;
    const size_t smallYa = cl.marks.find_first_of(U"\u06E6\u06E7");
    const bool ownVowel =
        smallYa != std::u32string::npos && cl.base != kTatweel && hasVowelMark({kYa, cl.marks.substr(smallYa + 1)});
    if (ownVowel) {
      read.push_back({cl.base, cl.marks.substr(0, smallYa)});
      read.push_back({kYa, cl.marks.substr(smallYa + 1)});
      continue;
    }
    read.push_back(std::move(cl));
  }
  return read;
}

Word readWord(const std::u32string& text) {
  Word word;
  std::vector<Cluster> clusters;
  for (char32_t c : text) {
    if (c == kStopPreferred || c == kStopRequired) word.stopAfter = true;
    if (isBaseLetter(c))
      clusters.push_back({c, {}});
    else if (!clusters.empty())
      clusters.back().marks += c;
  }
  clusters = readLetters(std::move(clusters));
  if (clusters.empty()) return word;
  bool anyVowel = false;
  for (const Cluster& cl : clusters)
    anyVowel = anyVowel || hasVowelMark(cl) || cl.has(kSukun) || cl.has(kShadda) || cl.has(kDaggerAlif);
  if (!anyVowel) {
    // Disjoined letters (alif lām mīm) carry no vowels at all and are read by their names.
    word.disjoinedLetters = true;
    for (const Cluster& cl : clusters)
      if (!letterName(cl.base).empty()) word.letters += cl.base;
    return word;
  }
  word.phones = readPhones(clusters);
  markArticle(word.phones);

  const auto& ph = word.phones;
  // fa and the wa of an oath may come together: "fa wa rabbika".
  while (word.apartLetters < 2 && conjunctionApart(clusters, ph, word.apartLetters)) ++word.apartLetters;
  // The vocative yā, written with a dagger alif ("yā qaumi", "yā ayyuhā"), and the hā of
  // attention before a hamza ("hā antum").
  const bool daggerYa = clusters[0].base == kYa &&
                        (clusters[0].has(kDaggerAlif) ||
                         (clusters.size() > 1 && clusters[1].base == kTatweel && clusters[1].has(kDaggerAlif)));
  if (ph.size() >= 2 && ph[0].vowel == "ā" &&
      ((ph[0].letter == kYa && daggerYa) || (ph[0].letter == kHa && ph[1].hamza && !ph[1].vowel.empty())))
    word.apartLetters = 1;
  return word;
}

// ---- Writing a word as it is read -----------------------------------------------------

// The sounds are kept in the letters of the Indonesian guideline; the English scheme writes a
// few of them otherwise.
std::string spelt(const std::string& sound, Scheme scheme) {
  static const std::array<std::pair<std::string_view, std::string_view>, 8> english = {
      {{"ṡ", "th"}, {"ż", "dh"}, {"sy", "sh"}, {"g", "gh"}, {"ʻ", "ʿ"}, {"ʼ", "ʾ"}, {"ai", "ay"}, {"au", "aw"}}};
  if (scheme == Scheme::English)
    for (const auto& [indonesian, written] : english)
      if (sound == indonesian) return std::string(written);
  return sound;
}

// The names read one after another; the nun that ends sīn merges into a mīm after it
// (طسٓمٓ ṭā sīm mīm).
// The letter pairs that a scheme writes for one letter, or that its readers read as one sound
// (Indonesian ny, ng). Where two letters would make one, a hyphen sets them apart.
bool makesPair(const std::string& before, const std::string& letter, Scheme scheme) {
  static constexpr std::string_view english[] = {"th", "dh", "kh", "sh", "gh"};
  static constexpr std::string_view indonesian[] = {"kh", "sy", "ny", "ng"};
  if (before.empty() || letter.empty()) return false;
  const std::span<const std::string_view> pairs = scheme == Scheme::English
                                                      ? std::span<const std::string_view>(english)
                                                      : std::span<const std::string_view>(indonesian);
  for (std::string_view pair : pairs) {
    if (letter.front() != pair[1]) continue;
    // t + h (aṣābat-hum, dun-yā), and a pair followed by its own second letter (khasy-yah),
    // which reads as well as the first letter and a doubled second.
    if (before.back() == pair[0] || before.ends_with(pair)) return true;
  }
  return false;
}

std::string letterNames(const std::u32string& letters, Scheme scheme) {
  std::string out;
  for (size_t i = 0; i < letters.size(); ++i) {
    const char32_t letter = letters[i];
    if (!out.empty()) out += ' ';
    if (letter == 0x0639)
      out += spelt("ʻ", scheme) + spelt("ai", scheme) + "n";
    else if (letter == 0x0633 && i + 1 < letters.size() && letters[i + 1] == 0x0645)
      out += "sīm";
    else
      out += letterName(letter);
  }
  return out;
}

enum class Tail { Continue, Stop, BeforeWasl, Idgham };

std::string tanwinConsonant(const Phone& p) { return p.tanwin == Tanwin::Iqlab ? "m" : "n"; }

// The vowel of the word's last sound, as the reading goes on after it. At a stop the Indonesian
// lines show the dropped ending in brackets (raḥīm(i), aḥad(un)); the English ones give the
// word as it is read there (raḥīm, aḥad).
std::string endingText(const Phone& p, Tail tail, const std::string& nextConsonant, Scheme scheme) {
  const bool hasTanwin = p.tanwin != Tanwin::None;
  const std::string vowel = spelt(p.vowel, scheme);
  const bool brackets = scheme == Scheme::Indonesian;
  auto dropped = [&](const std::string& ending) { return brackets ? "(" + ending + ")" : std::string(); };
  switch (tail) {
    case Tail::Continue: return vowel + (hasTanwin ? tanwinConsonant(p) : "");
    case Tail::Idgham: return vowel + (hasTanwin ? nextConsonant : "");
    case Tail::BeforeWasl:
      // A long vowel is read short before the silent alif; a consonant takes a helper vowel.
      if (hasTanwin) return vowel + "ni";
      if (p.vowel.empty()) return "i";
      return spelt(shortened(p.vowel), scheme);
    case Tail::Stop:
      if (p.taMarbuta) return p.vowel.empty() ? "" : dropped("t" + vowel + (hasTanwin ? "n" : ""));
      if (hasTanwin) return p.vowel == "a" ? "ā" + dropped("n") : dropped(vowel + "n");
      if (p.longAtStop && p.vowel == "a") return "ā";
      if (isShortVowel(p.vowel) || p.silah) return dropped(vowel);
      return vowel;
  }
  return vowel;
}

// Imperatives whose ū is the plural ending on a root that ends in ya: their hamzat al-wasl is
// read with kasra although a damma follows (iʼtū, ibnū, imsyū, iqḍū, imḍū, ihdūhum).
bool kasraBeforeLongU(const std::vector<Phone>& ph, size_t k) {
  static const std::u32string_view kRoots[] = {U"\u0626\u062A", U"\u0628\u0646", U"\u0645\u0634",
                                               U"\u0642\u0636", U"\u0645\u0636", U"\u0647\u062F"};
  for (std::u32string_view root : kRoots)
    if (ph[k + 1].letter == root[0] && ph[k + 2].letter == root[1]) return true;
  return false;
}

// The vowel with which a hamzat al-wasl is read at the start: a for the article, u before a
// damma (uktub, udʻū), else i.
std::string initialWaslVowel(const std::vector<Phone>& ph, size_t k) {
  if (ph[k].article) return "a";
  if (k + 2 < ph.size() && ph[k + 2].vowel == "u") return "u";
  if (k + 2 < ph.size() && ph[k + 2].vowel == "ū" && !kasraBeforeLongU(ph, k)) return "u";
  return "i";
}

// Whether a word's last sound merges into the first letter of the next word (idgham): the
// source doubles that letter, except for y and w, where an open tanwin or a bare nun tells.
bool mergesInto(const Phone& last, const Phone& first) {
  if (first.geminate) return true;
  const bool yaOrWaw = first.letter == kYa || first.letter == kWaw;
  const bool bareNoon = last.letter == kNoon && last.unmarked;
  return yaOrWaw && (last.openTanwin || bareNoon);
}

std::string writeWord(const Word& w, bool utteranceStart, Tail tail, const std::string& nextConsonant, Scheme scheme) {
  if (w.disjoinedLetters) return letterNames(w.letters, scheme);
  std::string out;
  const auto& ph = w.phones;
  for (size_t k = 0; k < ph.size(); ++k) {
    const Phone& p = ph[k];
    const bool last = k + 1 == ph.size();
    if (p.wasla) {
      if (k == 0 && utteranceStart) out += initialWaslVowel(ph, k);
      continue;
    }
    const bool wordInitial = k <= w.apartLetters || ph[k - 1].hyphenAfter;
    std::string consonant = spelt(p.consonant, scheme);
    if (p.hamza && wordInitial) consonant.clear();  // a hamza that opens a word is not written
    if (last && tail == Tail::Stop && p.taMarbuta) consonant = "h";
    if (p.unmarked) {
      if (last && tail == Tail::Idgham)
        consonant = nextConsonant;
      else if (!last && ph[k + 1].geminate && !ph[k + 1].sunSplit)
        consonant.clear();
    }
    // After the article, and after a hamzat al-wasl before a doubled letter, the doubling
    // is split by a hyphen: ar-raḥmān, qālut-takhaża.
    const bool splitDoubling = p.sunSplit || (p.geminate && k == 1 && ph[0].wasla && !ph[0].article);
    if (makesPair(out, consonant, scheme)) out += '-';
    if (splitDoubling)
      out += consonant + "-" + consonant;
    else if (p.geminate && k > 0)
      out += consonant + consonant;
    else
      out += consonant;
    out += last ? endingText(p, tail, nextConsonant, scheme)
                : spelt(p.vowel, scheme) + (p.tanwin != Tanwin::None ? tanwinConsonant(p) : "");
    if (p.hyphenAfter) out += '-';
    if (k < w.apartLetters) out += ' ';
  }
  return out;
}

// Upper case of the first letter, skipping the ʿayn and hamza signs that have no case.
void capitaliseFirstLetter(std::string& text) {
  static const std::array<std::pair<char32_t, char32_t>, 11> accented = {{{U'ā', U'Ā'},
                                                                          {U'ī', U'Ī'},
                                                                          {U'ū', U'Ū'},
                                                                          {U'ē', U'Ē'},
                                                                          {U'ḥ', U'Ḥ'},
                                                                          {U'ṣ', U'Ṣ'},
                                                                          {U'ḍ', U'Ḍ'},
                                                                          {U'ṭ', U'Ṭ'},
                                                                          {U'ẓ', U'Ẓ'},
                                                                          {U'ṡ', U'Ṡ'},
                                                                          {U'ż', U'Ż'}}};
  std::u32string chars = utf8::decode(text);
  for (char32_t& c : chars) {
    if (c == U'ʻ' || c == U'ʼ' || c == U'ʿ' || c == U'ʾ') continue;
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    for (const auto& [lower, upper] : accented)
      if (c == lower) c = upper;
    break;
  }
  text.clear();
  for (char32_t c : chars) utf8::append(text, c);
}

}  // namespace

std::string transliterateAyah(std::string_view arabic, Scheme scheme) {
  std::vector<Word> words;
  const std::u32string text = utf8::decode(arabic);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(U' ', start);
    if (end == std::u32string::npos) end = text.size();
    Word w = readWord(text.substr(start, end - start));
    if (w.disjoinedLetters || !w.phones.empty()) words.push_back(std::move(w));
    start = end + 1;
  }

  std::string out;
  bool utteranceStart = true;
  bool joinNext = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    const Word* next = i + 1 < words.size() ? &words[i + 1] : nullptr;
    const bool stop = !next || w.stopAfter || w.disjoinedLetters || next->disjoinedLetters;
    Tail tail = Tail::Continue;
    std::string nextConsonant;
    if (stop) {
      tail = Tail::Stop;
    } else if (next->phones.front().wasla) {
      tail = Tail::BeforeWasl;
    } else if (mergesInto(w.phones.back(), next->phones.front())) {
      tail = Tail::Idgham;
      nextConsonant = spelt(next->phones.front().consonant, scheme);
    }
    if (!out.empty() && !joinNext) out += ' ';
    out += writeWord(w, utteranceStart, tail, nextConsonant, scheme);
    if (stop && next) out += ',';
    joinNext = tail == Tail::BeforeWasl;
    utteranceStart = stop;
  }
  capitaliseFirstLetter(out);
  out += '.';
  return out;
}

}  // namespace texts
