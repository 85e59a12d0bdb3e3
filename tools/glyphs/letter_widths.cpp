/*
 * Picks whole-pixel letter widths that keep the letters of each word near their exact places.
 * Words are indexed by letter, the letters with the most rounding error get a second width, and
 * the others are then tuned by trial. The tuning replays words through LetterWidths::next, so the
 * second widths must be settled before it starts.
 */
#include "letter_widths.h"

#include <algorithm>
#include <cmath>

namespace glyphs {

namespace {

// An error of 0.5 costs 0.25, while 1.5 costs 2.25 plus 20 * 0.25, which is 7.25.
double errorCost(double runningError) {
  double beyond = std::fabs(runningError) - 1.0;
  return runningError * runningError + (beyond > 0 ? 20 * beyond * beyond : 0);
}

double wordCost(const std::vector<GlyphKey>& word, const LetterWidths& widths) {
  double runningError = 0, cost = 0;
  for (const GlyphKey& letter : word) {
    widths.next(letter, runningError);
    cost += errorCost(runningError);
  }
  return cost;
}

}  // namespace

// With advance 5.4 and widths 5 and 6, the first use takes 5 (error -0.4) and the second takes 6
// (error 0.2, against -0.8). A tie keeps the main width. The letter must have an advance and a
// width, or at() throws.
int LetterWidths::next(const GlyphKey& letter, double& runningError) const {
  double exact = advance.at(letter);
  int chosen = width.at(letter);
  auto other = alternate.find(letter);
  if (other != alternate.end() &&
      std::fabs(runningError + other->second - exact) < std::fabs(runningError + chosen - exact)) {
    chosen = other->second;
  }
  runningError += chosen - exact;
  return chosen;
}

LetterWidths chooseLetterWidths(const std::map<GlyphKey, double>& advances,
                                const std::vector<std::vector<GlyphKey>>& words, size_t maxAlternates) {
  LetterWidths result;
  result.advance = advances;
  std::map<GlyphKey, std::vector<int>> wordsWith;
  for (size_t w = 0; w < words.size(); ++w) {
    for (const GlyphKey& letter : words[w]) {
      auto& list = wordsWith[letter];
      // Words come in rising order, so checking the last entry is enough to list a word once per
      // letter.
      if (list.empty() || list.back() != static_cast<int>(w)) list.push_back(static_cast<int>(w));
    }
  }
  for (const auto& [letter, advance] : advances) result.width[letter] = static_cast<int>(std::lround(advance));

  // Second frames for the letters with the largest rounding error over the words using them.
  std::vector<std::pair<double, GlyphKey>> weight;
  for (const auto& [letter, advance] : advances) {
    double error = std::fabs(advance - std::lround(advance));
    weight.emplace_back(error * wordsWith[letter].size(), letter);
  }
  std::stable_sort(weight.begin(), weight.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < weight.size() && i < maxAlternates; ++i) {
    const GlyphKey& letter = weight[i].second;
    double advance = advances.at(letter);
    int rounded = result.width[letter];
    // The alternate lies on the other side of the advance: 5.6 gets 6 and 5, 5.4 gets 5 and 6.
    result.alternate[letter] = rounded > advance ? rounded - 1 : rounded + 1;
  }

  auto costOf = [&](const GlyphKey& letter) {
    double cost = 0;
    for (int w : wordsWith[letter]) cost += wordCost(words[w], result);
    return cost;
  };
  for (bool improved = true; improved;) {
    improved = false;
    for (auto& [letter, width] : result.width) {
      if (result.alternate.count(letter) > 0) continue;
      double advance = advances.at(letter);
      double best = costOf(letter);
      for (int step : {-1, 1}) {
        int before = width;
        // Never a full pixel away from the advance.
        if (std::fabs(before + step - advance) >= 1.0) continue;
        // The trial width is written into result because costOf reads it from there.
        width = before + step;
        double cost = costOf(letter);
        // The margin keeps floating-point noise from counting as an improvement, which could keep
        // the outer loop running.
        if (cost + 1e-9 < best) {
          best = cost;
          improved = true;
        } else {
          width = before;
        }
      }
    }
  }
  return result;
}

}  // namespace glyphs
