// glyphfidelity: compares, for every distinct word of the Quran, the app's glyph-by-glyph
// drawing (from the atlas and the surah glyph files of both glyph sets) with HarfBuzz's own
// setting of the word in the same font at the same size, and prints the agreement figures.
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
#include "quran_source.h"
#include "res_records.h"
#include "unicode_text.h"
#include "word_drawing.h"

namespace {

constexpr int kMargin = 110;  // room around a word for overhanging ink and high marks
constexpr int kWorstShown = 12;

struct WordCase {
  std::u32string text;
  int surah = 0;
  int ayah = 0;
  glyphs::WordRecords ina;
  glyphs::WordRecords en;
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

  std::map<std::u32string, WordCase> cases;
  for (int s = 1; s <= glyphs::kSurahCount; ++s) {
    std::vector<glyphs::AyahRecords> ina, en;
    const auto& source = text[s - 1];
    if (!loadSet(root, "chapsInaNew", s, ina) || !loadSet(root, "chapsEnNew", s, en) || ina.size() != source.size() ||
        en.size() != source.size()) {
      std::fprintf(stderr, "glyphfidelity: the glyph files of surah %d do not match the text\n", s);
      return 1;
    }
    for (size_t a = 0; a < source.size(); ++a) {
      const auto& words = source[a].words;
      if (ina[a].size() != words.size() || en[a].size() != words.size()) {
        std::fprintf(stderr, "glyphfidelity: %d:%zu has the wrong number of words\n", s, a + 1);
        return 1;
      }
      for (size_t w = 0; w < words.size(); ++w) {
        if (cases.count(words[w].text) > 0) continue;
        cases[words[w].text] = WordCase{words[w].text, s, static_cast<int>(a) + 1, ina[a][w], en[a][w]};
      }
    }
  }

  std::vector<Score> scores;
  for (const auto& [wordText, word] : cases) {
    int width = glyphs::recordsWidth(word.ina, frames) + 2 * kMargin;
    int height = glyphs::kLineHeight + 2 * kMargin;
    int right = width - kMargin;
    glyphs::Canvas reference(width, height);
    glyphs::drawShaped(*font, word.text, right, kMargin, map.ascent, reference);
    for (auto [records, anchor, set] : {std::tuple{&word.ina, glyphs::MarkAnchor::BottomCentre, "chapsInaNew"},
                                        std::tuple{&word.en, glyphs::MarkAnchor::Centre, "chapsEnNew"}}) {
      glyphs::Canvas drawn(width, height);
      glyphs::drawRecords(*records, frames, atlas, anchor, right, kMargin, drawn);
      scores.push_back(Score{glyphs::inkAgreement(drawn, reference), &word, set});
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
      "glyphfidelity: %zu distinct words, both glyph sets: median %.4f, mean %.4f, worst %.4f; "
      "%zu drawings below 0.99, %zu below 0.95\n",
      cases.size(), median, sum / scores.size(), scores.front().value, below99, below95);
  std::printf("worst words:\n");
  for (size_t i = 0; i < scores.size() && i < static_cast<size_t>(kWorstShown); ++i) {
    std::printf("  %.4f  %3d:%-3d %-12s %s\n", scores[i].value, scores[i].word->surah, scores[i].word->ayah,
                scores[i].set, glyphs::encodeUtf8(scores[i].word->text).c_str());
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
