// Time to turn a surah's glyph, transliteration and translation files into ayah records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "quran/quran_generator.h"
#include "state/global_variables.h"

namespace {

// A global state over a settings file in a temporary folder, reading the generated resources.
struct BenchState {
  BenchState() {
    writable = std::filesystem::temp_directory_path() / ("qr-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(QR_BENCH_RESOURCE_ROOT);
    files->setSearchPaths({"", "res"});
    files->setWritablePath(writable.string() + "/");
    store = std::make_unique<engine::SettingsStore>(writable.string() + "/settings.db");
    globals = std::make_unique<GlobalVariables>(
        *store, [] { return LanguageType::ENGLISH; }, strings);
    generator = std::make_unique<QuranGenerator>(*globals);
  }
  ~BenchState() {
    generator.reset();
    globals.reset();
    store.reset();
    std::filesystem::remove_all(writable);
  }
  std::filesystem::path writable;
  std::unique_ptr<engine::SettingsStore> store;
  i18n strings;
  std::unique_ptr<GlobalVariables> globals;
  std::unique_ptr<QuranGenerator> generator;
};

BenchState& benchState() {
  static BenchState state;
  return state;
}

// The glyph file of a surah in the current glyph set, or empty (with the benchmark skipped).
std::string glyphFileOf(benchmark::State& state, int surah) {
  const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(
      benchState().generator->getChapsFolder() + std::to_string(surah) + ".res");
  if (path.empty()) state.SkipWithError("the generated resources are missing; build the resource targets first");
  return path;
}

// generateSurah alone: the records of each round are released outside the timing.
void BM_GenerateSurah(benchmark::State& state) {
  const int surah = int(state.range(0));
  const std::string glyphFile = glyphFileOf(state, surah);
  if (glyphFile.empty()) return;
  size_t ayahs = 0;
  for (auto _ : state) {
    SurahAyats ayats = benchState().generator->generateSurah(surah);
    ayahs = ayats.size();
    state.PauseTiming();
    ayats.clear();
    state.ResumeTiming();
  }
  state.counters["ayahs"] = double(ayahs);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(glyphFile)));
}

// What a change of settings costs the scene: a new generation and the release of the old one.
void BM_GenerateAndReleaseSurah(benchmark::State& state) {
  const int surah = int(state.range(0));
  if (glyphFileOf(state, surah).empty()) return;
  for (auto _ : state) {
    SurahAyats ayats = benchState().generator->generateSurah(surah);
    benchmark::DoNotOptimize(ayats.data());
  }
}

BENCHMARK(BM_GenerateSurah)->Arg(2)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAndReleaseSurah)->Arg(2)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
