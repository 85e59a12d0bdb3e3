// Search over surah 2's 286 ayahs (the longest surah): the time of one keystroke, that is one
// find() of the query typed so far, and the time to fold the surah's texts once.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "quran/ayah_search.h"

namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Surah 2's Arabic, Indonesian transliteration and English translation.
const std::vector<SearchableAyah>& surahTwo() {
  static const std::vector<SearchableAyah> ayahs = [] {
    const std::string root = QR_BENCH_RESOURCE_ROOT "/";
    const auto arabic = readLines(root + "arabic/2.dat");
    const auto transliteration = readLines(root + "inatransliteration/2.dat");
    const auto translation = readLines(root + "translations/27/002.dat");
    std::vector<SearchableAyah> result;
    for (size_t i = 0; i < arabic.size() && i < transliteration.size() && i < translation.size(); ++i) {
      result.push_back({static_cast<int>(i) + 1, arabic[i], transliteration[i], translation[i]});
    }
    return result;
  }();
  return ayahs;
}

void BM_FoldSurah(benchmark::State& state) {
  if (surahTwo().size() != 286) return state.SkipWithError("build the text resources first");
  for (auto _ : state) benchmark::DoNotOptimize(AyahSearch(surahTwo()));
}
BENCHMARK(BM_FoldSurah)->Unit(benchmark::kMillisecond);

// Every prefix of the query in turn, as it is typed; the time reported is per keystroke.
void BM_Keystroke(benchmark::State& state, std::string query) {
  if (surahTwo().size() != 286) return state.SkipWithError("build the text resources first");
  const AyahSearch search(surahTwo());
  std::vector<std::string> typed;
  for (size_t end = 1; end <= query.size(); ++end) {
    if (end == query.size() || (query[end] & 0xC0) != 0x80) typed.push_back(query.substr(0, end));
  }
  size_t hits = 0;
  for (auto _ : state) {
    for (const std::string& prefix : typed) hits += search.find(prefix).size();
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * typed.size()));
  state.counters["per_keystroke_us"] =
      benchmark::Counter(static_cast<double>(state.iterations() * typed.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK_CAPTURE(BM_Keystroke, latin, std::string("the people of the book"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, arabic, std::string("ٱلۡكِتَٰبَ"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Keystroke, frequent_letter, std::string("a"))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
