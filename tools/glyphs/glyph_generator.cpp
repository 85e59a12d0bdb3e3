#include "glyph_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <hb.h>

#include "atlas_file.h"
#include "atlas_packer.h"
#include "font_face.h"
#include "glyph_ids.h"
#include "glyph_map.h"
#include "indonesian_marks.h"
#include "letter_widths.h"
#include "quran_source.h"
#include "res_records.h"
#include "tajweed_types.h"
#include "unicode_text.h"
#include "word_drawing.h"
#include "word_shaper.h"

namespace glyphs {

namespace {

// A mark as it sits on its letter, in whole pixels from the letter's origin (y up).
struct PlacedMark {
  GlyphKey key;
  int dx = 0;
  int dy = 0;
  std::vector<int> wordIndex;
};

struct PlacedLetter {
  GlyphKey key;
  std::vector<int> wordIndex;
  std::vector<PlacedMark> marks;
};

// One distinct word of the text, split into letters with their marks.
using PlacedWord = std::vector<PlacedLetter>;

// The words of one ayah as each glyph set draws them, and the tajweed types of its code points.
struct AyahWords {
  std::vector<uint8_t> types;
  std::vector<DisplayWord> madinah;
  std::vector<DisplayWord> indonesian;
};

int sixtyFourths(double pixels) { return static_cast<int>(std::lround(pixels * 64)); }

GlyphKey keyOf(const ShapedGlyph& glyph) {
  if (glyph.mark) return GlyphKey{true, glyph.codePoints, glyph.fontGlyph};
  return GlyphKey{false,
                  glyph.codePoints,
                  glyph.fontGlyph,
                  sixtyFourths(glyph.advance),
                  sixtyFourths(glyph.offsetX),
                  sixtyFourths(glyph.offsetY)};
}

bool isPauseMark(const GlyphKey& key) {
  return key.mark && key.codePoints.size() == 1 && key.codePoints[0] >= 0x06D6 && key.codePoints[0] <= 0x06DC;
}

// Marks are placed from their letter's pen position: the left end of its advance on the baseline.
bool placeWord(const std::u32string& text, const std::vector<ShapedGlyph>& glyphs, unsigned dottedCircle,
               PlacedWord& word, std::string& error) {
  for (const ShapedGlyph& glyph : glyphs) {
    // No glyph, or HarfBuzz's dotted circle for a mark it could not place: the font cannot
    // draw this text as it stands.
    if (glyph.fontGlyph == 0 || (dottedCircle != 0 && glyph.fontGlyph == dottedCircle)) {
      error = "the font cannot draw \"" + encodeUtf8(text) + "\" (" + codePointList(text) + ")";
      return false;
    }
    if (!glyph.mark) {
      word.push_back(PlacedLetter{keyOf(glyph), glyph.wordIndex, {}});
      continue;
    }
    if (word.empty()) {
      error = "a mark before the first letter of \"" + encodeUtf8(text) + "\"";
      return false;
    }
    const ShapedGlyph* letter = nullptr;
    for (const ShapedGlyph& candidate : glyphs) {
      if (&candidate == &glyph) break;
      if (!candidate.mark) letter = &candidate;
    }
    int dx = static_cast<int>(std::lround(glyph.x - (letter->x - letter->offsetX)));
    int dy = static_cast<int>(std::lround(glyph.y - (letter->y - letter->offsetY)));
    word.back().marks.push_back(PlacedMark{keyOf(glyph), dx, dy, glyph.wordIndex});
  }
  // Marks in text order, so that the records read back as the text they were made from.
  for (PlacedLetter& letter : word) {
    std::stable_sort(letter.marks.begin(), letter.marks.end(), [](const PlacedMark& a, const PlacedMark& b) {
      return *std::min_element(a.wordIndex.begin(), a.wordIndex.end()) <
             *std::min_element(b.wordIndex.begin(), b.wordIndex.end());
    });
  }
  return true;
}

// Content size of a mark's frame: its ink, made even so that its centre falls on a pixel.
int evenSize(int size) { return size + (size & 1); }

struct GlyphArt {
  GlyphBitmap bitmap;
  int contentWidth = 0;
  int contentHeight = 0;
};

int typeOf(const std::vector<int>& wordIndex, const SourceWord& word, const std::vector<uint8_t>& types) {
  int type = 0;
  for (int i : wordIndex) type = std::max<int>(type, types[word.sourceIndex[i]]);
  return type;
}

// How far the ink of the whole text reaches above and below the baseline, in pixels.
std::pair<int, int> measureInk(const std::map<DisplayWord, PlacedWord>& words, const std::map<GlyphKey, int>& ids,
                               const std::map<int, GlyphArt>& art) {
  int top = 0, depth = 0;
  for (const auto& [wordText, word] : words) {
    for (const PlacedLetter& letter : word) {
      const GlyphArt& glyph = art.at(ids.at(letter.key));
      if (!glyph.bitmap.empty()) {
        int raised = static_cast<int>(std::lround(letter.key.offsetY / 64.0));
        top = std::max(top, glyph.bitmap.top + raised);
        depth = std::max(depth, glyph.bitmap.height - glyph.bitmap.top - raised);
      }
      for (const PlacedMark& mark : letter.marks) {
        const GlyphArt& markArt = art.at(ids.at(mark.key));
        top = std::max(top, mark.dy + markArt.bitmap.top);
        depth = std::max(depth, markArt.contentHeight - markArt.bitmap.top - mark.dy);
      }
    }
  }
  return {top, depth};
}

// The records of one glyph set: a mark's offset is its anchor point from the letter's top-right
// corner, bottom centre for chapsInaNew and centre for chapsEnNew. Returns how many offsets do
// not fit their byte.
int buildRecords(const QuranText& text, const std::vector<std::vector<AyahWords>>& ayahWords,
                 std::vector<DisplayWord> AyahWords::*set, MarkAnchor anchor,
                 const std::map<DisplayWord, PlacedWord>& words, const std::map<GlyphKey, int>& ids,
                 const std::map<int, GlyphArt>& art, const LetterWidths& widths, int ascent,
                 std::vector<std::vector<AyahRecords>>& records) {
  int offsetProblems = 0;
  for (const auto& surah : text) {
    for (const SourceAyah& ayah : surah) {
      const AyahWords& shown = ayahWords[ayah.surah - 1][ayah.ayah - 1];
      AyahRecords ayahRecords;
      for (size_t w = 0; w < ayah.words.size(); ++w) {
        const SourceWord& sourceWord = ayah.words[w];
        WordRecords wordRecords;
        double runningError = 0;
        for (const PlacedLetter& letter : words.at((shown.*set)[w])) {
          GlyphKey frameKey = letter.key;
          frameKey.variant = widths.next(letter.key, runningError) == widths.width.at(letter.key) ? 0 : 1;
          const int letterId = ids.at(frameKey);
          const GlyphArt& letterArt = art.at(letterId);
          LetterRecord record{letterId, typeOf(letter.wordIndex, sourceWord, shown.types), {}};
          for (const PlacedMark& mark : letter.marks) {
            const int markId = ids.at(mark.key);
            const GlyphArt& markArt = art.at(markId);
            int x = mark.dx + markArt.bitmap.left + markArt.contentWidth / 2 - letterArt.contentWidth;
            int bottom = mark.dy + markArt.bitmap.top - markArt.contentHeight - ascent;
            int y = anchor == MarkAnchor::BottomCentre ? bottom : bottom + markArt.contentHeight / 2;
            for (int value : {x, y}) {
              if (value < kMinOffset || value > kMaxOffset) ++offsetProblems;
            }
            record.marks.push_back(MarkRecord{markId, typeOf(mark.wordIndex, sourceWord, shown.types), x, y});
          }
          wordRecords.push_back(record);
        }
        ayahRecords.push_back(wordRecords);
      }
      records[ayah.surah - 1].push_back(ayahRecords);
    }
  }
  return offsetProblems;
}

// The atlas frame of one glyph at `scale` output pixels per design unit, its ink drawn by a font
// of `scale` times the atlas size. Content sizes and the origins that the glyph files place
// are the 1x ones times the scale, so every scale draws the same text at the same place; only
// the ink is rendered afresh.
PackItem atlasItem(const GlyphKey& key, const GlyphArt& art, const GlyphBitmap& ink, int scale, int ascent) {
  PackItem item{ink, 0, 0, scale * art.contentWidth, scale * art.contentHeight};
  if (key.mark) {
    // A mark's 1x ink starts at its content box's corner; the scaled ink keeps the same origin.
    item.offsetX = ink.left - scale * art.bitmap.left;
    item.offsetY = scale * art.bitmap.top - ink.top;
  } else {
    item.offsetX = ink.left + static_cast<int>(std::lround(scale * key.offsetX / 64.0));
    item.offsetY = scale * ascent - ink.top - static_cast<int>(std::lround(scale * key.offsetY / 64.0));
  }
  return item;
}

// The files of a scaled atlas carry "@2x"; its list names the texture by the 1x name, which the
// engine maps to the scaled file in turn.
bool writeAtlas(const std::filesystem::path& folder, const std::string& suffix, const PackedAtlas& atlas) {
  return writePng((folder / ("glyphspacker" + suffix + ".png")).string(), atlas.image) &&
         writeTextFile((folder / ("glyphspacker" + suffix + ".plist")).string(),
                       atlasPlistText("glyphspacker.png", atlas.frames));
}

bool writeOutputs(const GeneratorOptions& options, const std::vector<std::vector<AyahRecords>>& ina,
                  const std::vector<std::vector<AyahRecords>>& en, const PackedAtlas& atlas, const PackedAtlas& atlas2x,
                  const GlyphMap& map, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path root = options.resourceRoot;
  std::error_code ec;
  for (const char* folder : {"res", "chapsInaNew", "chapsEnNew"}) fs::create_directories(root / folder, ec);
  bool ok = writeAtlas(root / "res", "", atlas) && writeAtlas(root / "res", "@2x", atlas2x) &&
            writeTextFile(options.glyphMapPath, glyphMapText(map));
  for (int s = 1; ok && s <= kSurahCount; ++s) {
    ok = writeTextFile((root / "chapsInaNew" / (std::to_string(s) + ".res")).string(), encodeSurah(ina[s - 1])) &&
         writeTextFile((root / "chapsEnNew" / (std::to_string(s) + ".res")).string(), encodeSurah(en[s - 1]));
  }
  if (!ok) error = "cannot write the outputs under " + options.resourceRoot;
  return ok;
}

}  // namespace

bool generateGlyphResources(const GeneratorOptions& options, std::string& error) {
  QuranText text;
  if (!loadQuranText(options.quranJson, text, error)) return false;
  std::unique_ptr<FontFace> font = FontFace::open(options.fontPath, options.pixelSize, error);
  if (!font) return false;

  // Each ayah's words as both sets draw them; every distinct word shaped once.
  unsigned dottedCircle = 0;
  hb_font_get_nominal_glyph(font->hbFont(), 0x25CC, &dottedCircle);
  std::vector<std::vector<AyahWords>> ayahWords(kSurahCount);
  std::map<DisplayWord, PlacedWord> words;
  std::map<GlyphKey, double> advances;
  for (const auto& surah : text) {
    for (const SourceAyah& ayah : surah) {
      AyahWords shown{tajweedTypes(ayah.original), {}, {}};
      for (const SourceWord& word : ayah.words) shown.madinah.push_back(plainWord(word));
      shown.indonesian = indonesianWords(ayah, shown.types);
      for (const auto* set : {&shown.madinah, &shown.indonesian}) {
        for (const DisplayWord& word : *set) {
          if (words.count(word) > 0) continue;
          std::vector<ShapedGlyph> glyphs = shapeDisplayWord(*font, word);
          for (const ShapedGlyph& glyph : glyphs) advances[keyOf(glyph)] = glyph.advance;
          if (!placeWord(word.text, glyphs, dottedCircle, words[word], error)) return false;
        }
      }
      ayahWords[ayah.surah - 1].push_back(std::move(shown));
    }
  }

  // Pause marks that only ever end a word may take the ids the ayah view widens.
  std::set<GlyphKey> keys, midWordMarks;
  for (const auto& [wordText, word] : words) {
    for (size_t l = 0; l < word.size(); ++l) {
      keys.insert(word[l].key);
      for (const PlacedMark& mark : word[l].marks) {
        keys.insert(mark.key);
        if (l + 1 < word.size()) midWordMarks.insert(mark.key);
      }
    }
  }
  std::set<GlyphKey> widened;
  for (const GlyphKey& key : keys) {
    if (isPauseMark(key) && midWordMarks.count(key) == 0) widened.insert(key);
  }
  // Letter widths, with second frames for as many letters as the free ids allow.
  std::map<GlyphKey, double> letterAdvances;
  std::vector<std::vector<GlyphKey>> letterSequences;
  for (const auto& [wordText, word] : words) {
    letterSequences.emplace_back();
    for (const PlacedLetter& letter : word) {
      letterSequences.back().push_back(letter.key);
      letterAdvances[letter.key] = advances[letter.key];
    }
  }
  size_t freeIds = availableIds(widened.size()) - std::min(availableIds(widened.size()), keys.size());
  const LetterWidths widths = chooseLetterWidths(letterAdvances, letterSequences, freeIds);
  for (const auto& [letter, width] : widths.alternate) {
    GlyphKey variant = letter;
    variant.variant = 1;
    keys.insert(variant);
  }
  std::map<GlyphKey, int> ids;
  if (!allocateIds(keys, widened, ids, error)) return false;

  // Draw every glyph once; a letter's content is its advance, a mark's its ink.
  std::map<int, GlyphArt> art;
  for (const auto& [key, id] : ids) {
    GlyphArt glyph;
    glyph.bitmap = font->render(key.fontGlyph);
    if (key.mark) {
      glyph.contentWidth = evenSize(glyph.bitmap.width);
      glyph.contentHeight = evenSize(glyph.bitmap.height);
    } else {
      GlyphKey primary = key;
      primary.variant = 0;
      glyph.contentWidth = key.variant == 0 ? widths.width.at(primary) : widths.alternate.at(primary);
      glyph.contentHeight = kLineHeight;
    }
    art[id] = std::move(glyph);
  }

  // The common line box: the tallest stack above the baseline and the deepest below it.
  const auto [top, depth] = measureInk(words, ids, art);
  if (top + depth > kLineHeight) {
    error = "at " + std::to_string(options.pixelSize) + " px the text needs " + std::to_string(top + depth) +
            " px of line, more than " + std::to_string(kLineHeight);
    return false;
  }
  const int ascent = top + (kLineHeight - top - depth) / 2;

  std::vector<std::vector<AyahRecords>> ina(kSurahCount), en(kSurahCount);
  const int offsetProblems =
      buildRecords(text, ayahWords, &AyahWords::indonesian, MarkAnchor::BottomCentre, words, ids, art, widths, ascent,
                   ina) +
      buildRecords(text, ayahWords, &AyahWords::madinah, MarkAnchor::Centre, words, ids, art, widths, ascent, en);
  if (offsetProblems > 0) {
    error = std::to_string(offsetProblems) + " mark offsets do not fit " + std::to_string(kMinOffset) + ".." +
            std::to_string(kMaxOffset);
    return false;
  }

  // The atlases at 1x and 2x, and the glyph map.
  std::unique_ptr<FontFace> font2x = FontFace::open(options.fontPath, 2 * options.pixelSize, error);
  if (!font2x) return false;
  std::map<int, PackItem> items, items2x;
  GlyphMap map;
  map.pixelSize = options.pixelSize;
  map.ascent = ascent;
  int letters = 0;
  for (const auto& [key, id] : ids) {
    const GlyphArt& glyph = art[id];
    items[id] = atlasItem(key, glyph, glyph.bitmap, 1, ascent);
    items2x[id] = atlasItem(key, glyph, font2x->render(key.fontGlyph), 2, ascent);
    if (!key.mark) ++letters;
    map.entries[id] = GlyphMapEntry{key.mark, key.codePoints, font->glyphName(key.fontGlyph)};
  }
  PackedAtlas atlas = packAtlas(items);
  PackedAtlas atlas2x = packAtlas(items2x);
  if (atlas.image.width == 0 || atlas2x.image.width == 0) {
    error = "the glyphs do not fit one atlas";
    return false;
  }
  if (!writeOutputs(options, ina, en, atlas, atlas2x, map, error)) return false;

  std::printf(
      "glyphgen: %zu distinct words, %zu glyphs (%d letters, %zu of them second widths, %zu marks, "
      "%zu widened pause marks), "
      "%d px per em, ink %d px above and %d px below the baseline, ascent %d, atlas %d x %d (2x: %d x %d)\n",
      words.size(), ids.size(), letters, widths.alternate.size(), ids.size() - letters, widened.size(),
      options.pixelSize, top, depth, ascent, atlas.image.width, atlas.image.height, atlas2x.image.width,
      atlas2x.image.height);
  return true;
}

}  // namespace glyphs
