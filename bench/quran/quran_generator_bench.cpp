// Time to turn a surah's glyph, transliteration and translation files into ayah records.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "engine/files.h"
#include "engine/settings_store.h"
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
    globals = std::make_unique<GlobalVariables>(*store, [] { return engine::LanguageType::ENGLISH; }, strings);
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

void BM_GenerateSurah(benchmark::State& state) {
  const int surah = int(state.range(0));
  QuranGenerator& generator = *benchState().generator;
  const std::string glyphFile = engine::FileUtils::getInstance()->fullPathForFilename(
      generator.getChapsFolder() + std::to_string(surah) + ".res");
  if (glyphFile.empty()) {
    state.SkipWithError("the generated resources are missing; build the resource targets first");
    return;
  }
  size_t ayahs = 0;
  for (auto _ : state) {
    SurahAyats ayats = generator.generateSurah(surah);
    ayahs = ayats.size();
    benchmark::DoNotOptimize(ayats.data());
  }
  state.counters["ayahs"] = double(ayahs);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(glyphFile)));
}

BENCHMARK(BM_GenerateSurah)->Arg(2)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
