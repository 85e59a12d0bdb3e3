// glyphfidelity: compares, for every distinct word of the Quran, the app's glyph-by-glyph
// drawing (from the atlas and the surah glyph files of both glyph sets) with HarfBuzz's own
// setting of the word as that set writes it (the Indonesian set with its own signs) in the same
// font at the same size, and prints the agreement figures.
// Usage: glyphfidelity QURAN_JSON FONT RESOURCE_ROOT GLYPH_MAP [MIN_MEDIAN MIN_WORST]
// With the two thresholds it exits with 1 when either is missed.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "atlas_file.h"
#include "font_face.h"
#include "glyph_map.h"
#include "indonesian_marks.h"
#include "quran_source.h"
#include "res_records.h"
#include "tajweed_types.h"
#include "unicode_text.h"
#include "word_drawing.h"

namespace {

constexpr int kMargin = 110;  // room around a word for overhanging ink and high marks
constexpr int kWorstShown = 12;

struct WordCase {
  glyphs::DisplayWord word;  // as the set writes it
  int surah = 0;
  int ayah = 0;
  glyphs::WordRecords records;
};

struct GlyphSet {
  const char* folder;
  glyphs::MarkAnchor anchor;
  std::map<std::u32string, WordCase> cases;
};

struct Score {
  double value = 0;
  const WordCase* word = nullptr;
  const char* set = "";
};

bool loadSet(const std::string& root, const char* folder, int surah, std::vector<glyphs::AyahRecords>& ayahs) {
  std::string bytes;
  if (!glyphs::readFile(root + "/" + folder + "/" + std::to_string(surah) + ".res", bytes)) return false;
  ayahs = glyphs::decodeSurah(bytes);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 7) {
    std::fprintf(stderr, "usage: glyphfidelity QURAN_JSON FONT RESOURCE_ROOT GLYPH_MAP [MIN_MEDIAN MIN_WORST]\n");
    return 2;
  }
  const std::string root = argv[3];
  std::string error, texture;
  glyphs::QuranText text;
  glyphs::GlyphMap map;
  glyphs::AtlasFrames frames;
  glyphs::Image atlas;
  if (!glyphs::loadQuranText(argv[1], text, error) || !glyphs::readGlyphMap(argv[4], map, error) ||
      !glyphs::readAtlasPlist(root + "/res/glyphspacker.plist", frames, texture, error) ||
      !glyphs::readPng(root + "/res/glyphspacker.png", atlas, error)) {
    std::fprintf(stderr, "glyphfidelity: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<glyphs::FontFace> font = glyphs::FontFace::open(argv[2], map.pixelSize, error);
  if (!font) {
    std::fprintf(stderr, "glyphfidelity: %s\n", error.c_str());
    return 1;
  }

  GlyphSet sets[] = {{"chapsInaNew", glyphs::MarkAnchor::BottomCentre, {}},
                     {"chapsEnNew", glyphs::MarkAnchor::Centre, {}}};
  for (int s = 1; s <= glyphs::kSurahCount; ++s) {
    const auto& source = text[s - 1];
    for (GlyphSet& set : sets) {
      std::vector<glyphs::AyahRecords> records;
      if (!loadSet(root, set.folder, s, records) || records.size() != source.size()) {
        std::fprintf(stderr, "glyphfidelity: the glyph files of surah %d do not match the text\n", s);
        return 1;
      }
      for (size_t a = 0; a < source.size(); ++a) {
        const auto& words = source[a].words;
        const bool indonesian = set.anchor == glyphs::MarkAnchor::BottomCentre;
        std::vector<glyphs::DisplayWord> shown;
        if (indonesian)
          shown = glyphs::indonesianWords(source[a], glyphs::tajweedTypes(source[a].original));
        else
          for (const glyphs::SourceWord& word : words) shown.push_back(glyphs::plainWord(word));
        if (records[a].size() != words.size()) {
          std::fprintf(stderr, "glyphfidelity: %d:%zu has the wrong number of words\n", s, a + 1);
          return 1;
        }
        for (size_t w = 0; w < words.size(); ++w) {
          if (set.cases.count(shown[w].text) > 0) continue;
          set.cases[shown[w].text] = WordCase{shown[w], s, static_cast<int>(a) + 1, records[a][w]};
        }
      }
    }
  }

  std::vector<Score> scores;
  size_t distinct = 0;
  for (const GlyphSet& set : sets) {
    distinct += set.cases.size();
    for (const auto& [written, word] : set.cases) {
      int width = glyphs::recordsWidth(word.records, frames) + 2 * kMargin;
      int height = glyphs::kLineHeight + 2 * kMargin;
      int right = width - kMargin;
      glyphs::Canvas reference(width, height), drawn(width, height);
      glyphs::drawShaped(*font, word.word, right, kMargin, map.ascent, reference);
      glyphs::drawRecords(word.records, frames, atlas, set.anchor, right, kMargin, drawn);
      scores.push_back(Score{glyphs::inkAgreement(drawn, reference), &word, set.folder});
    }
  }
  std::sort(scores.begin(), scores.end(), [](const Score& a, const Score& b) { return a.value < b.value; });
  double median = scores[scores.size() / 2].value;
  double sum = 0;
  size_t below99 = 0, below95 = 0;
  for (const Score& score : scores) {
    sum += score.value;
    below99 += score.value < 0.99;
    below95 += score.value < 0.95;
  }
  std::printf(
      "glyphfidelity: %zu distinct words of both glyph sets: median %.4f, mean %.4f, worst %.4f; "
      "%zu drawings below 0.99, %zu below 0.95\n",
      distinct, median, sum / scores.size(), scores.front().value, below99, below95);
  std::printf("worst words:\n");
  for (size_t i = 0; i < scores.size() && i < static_cast<size_t>(kWorstShown); ++i) {
    std::printf("  %.4f  %3d:%-3d %-12s %s\n", scores[i].value, scores[i].word->surah, scores[i].word->ayah,
                scores[i].set, glyphs::encodeUtf8(scores[i].word->word.text).c_str());
  }
  if (argc == 7) {
    double minMedian = std::atof(argv[5]), minWorst = std::atof(argv[6]);
    if (median < minMedian || scores.front().value < minWorst) {
      std::printf("glyphfidelity: below the targets (median %.2f, worst %.2f)\n", minMedian, minWorst);
      return 1;
    }
  }
  return 0;
}
