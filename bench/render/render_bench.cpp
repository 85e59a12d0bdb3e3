// Ayah rendering, headless on the generated resources (run by hand: bench_render).
//
// - One layout of an ayah of average length of surah 18 and of 2:282, the longest, with a warm
//   glyph sprite pool: alone, and with the frame drawn. The counter sprites_made must stay 0.
// - Its peer: the same ayah shaped at run time with Pango and Cairo directly (PangoPeer: one
//   layout of the Arabic text in the font the atlas was cut from, at the atlas's size and the
//   view's width, drawn into one reused surface as large as the output). The run ends with the
//   ratio of the two.
// - Both over every ayah of surahs 18 and 2 in turn, with the ratio per surah.
// - A fling over the whole of surah 2 on the reading list: frame CPU time of the whole process
//   (updates, layout and drawing of one frame) median and 99th percentile, and the number of
//   list items made.
// QR_BENCH_SCALE=2 in the environment runs all of it on an output twice as dense (1228 x 2048).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <numeric>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "pango_peer.h"
#include "quran/quran_generator.h"
#include "reader_state.h"
#include "render/arabic_sprite_pool.h"
#include "render/ayat_and_translation_view.h"
#include "render/ayat_view.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {

const float kAtlasPixelSize = 44;  // the size the glyph atlas was drawn at

int glyphCount(const NewAyat& ayah) {
  int count = 0;
  for (const auto& word : ayah.words) {
    for (const auto& letter : word->huruf) count += 1 + static_cast<int>(letter->tandaBaca.size());
  }
  return count;
}

// The Arabic text of every ayah of a surah, in order, from the pinned source data of the glyph
// files; empty when it cannot be read.
std::vector<std::string> arabicTexts(int surah) {
  std::ifstream in(std::string(QR_BENCH_NODE_MODULES "/quran-json/dist/chapters/") + std::to_string(surah) + ".json");
  const nlohmann::json chapter = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> texts;
  if (chapter.is_discarded()) return texts;
  for (const auto& verse : chapter["verses"]) texts.push_back(verse["text"]);
  return texts;
}

std::string arabicText(int surah, int ayah) {
  const std::vector<std::string> texts = arabicTexts(surah);
  return ayah >= 1 && ayah <= int(texts.size()) ? texts[ayah - 1] : std::string();
}

// The headless engine, the atlases, surahs 2 and 18, and a scene with a white background.
struct World {
  World() {
    const char* scale = std::getenv("QR_BENCH_SCALE");
    const bool dense = scale && std::string(scale) == "2";
    engine::testing::initHeadless(QR_BENCH_RESOURCE_ROOT, dense ? Size(1228, 2048) : Size());
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/ui.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/glyphspacker.plist");
    state = std::make_unique<testsupport::ReaderState>();
    globals = &state->globals;
    style = ayahStyleOf(*globals);
    QuranGenerator generator(*globals);
    surah2 = generator.generateSurah(2);
    surah18 = generator.generateSurah(18);
    scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B{255, 255, 255, 255}));
    Director::getInstance()->runWithScene(scene.get());
    view = AyatView::create(style, glyphs);
    view->setWidth(614);
    view->setPosition(0, 1000);
    // Warm the pool: every ayah of both surahs laid out once on this view.
    for (const SurahAyats* surah : {&surah2, &surah18}) {
      for (const auto& ayah : *surah) {
        view->setAyat(ayah.get());
        view->generateAyatINA2(true);
      }
    }
    view->removeFromView();
  }
  bool ready() const { return surah2.size() == 286 && surah18.size() == 110; }
  // The ayah of surah 18 whose glyph count is nearest the surah's mean.
  NewAyat* averageAyahOf18() const {
    double mean = 0;
    for (const auto& ayah : surah18) mean += glyphCount(*ayah);
    mean /= double(surah18.size());
    NewAyat* best = surah18.front().get();
    for (const auto& ayah : surah18) {
      if (std::abs(glyphCount(*ayah) - mean) < std::abs(glyphCount(*best) - mean)) best = ayah.get();
    }
    return best;
  }
  NewAyat* ayahFor(int which) const { return which == 0 ? averageAyahOf18() : surah2[281].get(); }

  std::unique_ptr<testsupport::ReaderState> state;
  GlobalVariables* globals = nullptr;
  ArabicSpritePool glyphs;  // before the views, which give their sprites back to it
  AyahStyle style;
  SurahAyats surah2, surah18;
  RefPtr<Scene> scene;
  RefPtr<AyatView> view;
};

World& world() {
  static World instance;
  return instance;
}

void describe(benchmark::State& state, const NewAyat& ayah) {
  state.SetLabel(std::to_string(ayah.surahNumber) + ":" + std::to_string(ayah.ayahNumber) + ", " +
                 std::to_string(glyphCount(ayah)) + " glyphs");
}

// Argument 0: the average ayah of surah 18; 1: ayah 2:282.
void BM_GlyphLayout(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  NewAyat* ayah = w.ayahFor(int(state.range(0)));
  w.view->setAyat(ayah);
  const long made = w.glyphs.spritesMade();
  for (auto _ : state) w.view->generateAyatINA2(true);
  state.counters["sprites_made"] = double(w.glyphs.spritesMade() - made);
  describe(state, *ayah);
  w.view->removeFromView();
}

// The view's ayah laid out and the frame drawn.
void layOutAndDraw(World& w) {
  w.view->generateAyatINA2(true);
  Director::getInstance()->drawScene();
}

void BM_GlyphLayoutAndDraw(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  NewAyat* ayah = w.ayahFor(int(state.range(0)));
  w.view->setAyat(ayah);
  w.scene->addChild(w.view.get());
  const long made = w.glyphs.spritesMade();
  for (auto _ : state) layOutAndDraw(w);
  state.counters["sprites_made"] = double(w.glyphs.spritesMade() - made);
  describe(state, *ayah);
  w.view->removeFromView();
  w.view->removeFromParent();
}

// The peer, made once: the atlas's font and size, the view's text width, the output's size.
PangoPeer& peer() {
  static PangoPeer instance(QR_BENCH_ARABIC_FONT, kAtlasPixelSize, 604, 614, 1024);
  return instance;
}

void BM_PeerLayoutAndDraw(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  if (!peer().ready()) return state.SkipWithError("the Arabic font cannot be used");
  NewAyat* ayah = w.ayahFor(int(state.range(0)));
  const std::string text = arabicText(ayah->surahNumber, ayah->ayahNumber);
  if (text.empty()) return state.SkipWithError("the Arabic source text is missing");
  for (auto _ : state) peer().layOutAndDraw(text);
  describe(state, *ayah);
}

// The peer's fixed cost in the one above: the surface cleared.
void BM_PeerEmptyFrame(benchmark::State& state) {
  if (!peer().ready()) return state.SkipWithError("the Arabic font cannot be used");
  for (auto _ : state) peer().clear();
}

// The fixed cost in the two above: a frame with only the white background.
void BM_EmptyFrame(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  for (auto _ : state) Director::getInstance()->drawScene();
}

// The peer's layout alone: the text shaped and measured in a new layout.
void BM_PeerLayout(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  if (!peer().ready()) return state.SkipWithError("the Arabic font cannot be used");
  NewAyat* ayah = w.ayahFor(int(state.range(0)));
  const std::string text = arabicText(ayah->surahNumber, ayah->ayahNumber);
  if (text.empty()) return state.SkipWithError("the Arabic source text is missing");
  for (auto _ : state) benchmark::DoNotOptimize(peer().layOut(text));
  describe(state, *ayah);
}

// --- whole surahs ---------------------------------------------------------------------------
// Argument: the surah (18 or 2). Every ayah in turn, with the time per ayah reported.

const SurahAyats& surahFor(const World& w, int surah) { return surah == 2 ? w.surah2 : w.surah18; }

// Runs `drawEvery` (all ayahs once) for the state's iterations; reports the CPU time of the whole
// process an ayah took.
template <typename DrawEvery>
void timePerAyah(benchmark::State& state, std::size_t ayahs, DrawEvery drawEvery) {
  const double start = FrameStats::processCpuMs();
  for (auto _ : state) drawEvery();
  const double us = (FrameStats::processCpuMs() - start) * 1e3;
  state.counters["us_per_ayah"] = us / double(state.iterations() * ayahs);
}
void BM_SurahGlyphLayoutAndDraw(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  const SurahAyats& surah = surahFor(w, int(state.range(0)));
  w.scene->addChild(w.view.get());
  timePerAyah(state, surah.size(), [&] {
    for (const auto& ayah : surah) {
      w.view->setAyat(ayah.get());
      layOutAndDraw(w);
    }
  });
  w.view->removeFromView();
  w.view->removeFromParent();
}

void BM_SurahPeerLayoutAndDraw(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  if (!peer().ready()) return state.SkipWithError("the Arabic font cannot be used");
  const std::vector<std::string> texts = arabicTexts(int(state.range(0)));
  if (texts.size() != surahFor(w, int(state.range(0))).size())
    return state.SkipWithError("the Arabic source text is missing");
  timePerAyah(state, texts.size(), [&] {
    for (const std::string& text : texts) peer().layOutAndDraw(text);
  });
}

BENCHMARK(BM_EmptyFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphLayout)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlyphLayoutAndDraw)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerEmptyFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerLayout)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PeerLayoutAndDraw)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SurahGlyphLayoutAndDraw)->Arg(18)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurahPeerLayoutAndDraw)->Arg(18)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// --- the fling --------------------------------------------------------------------------------

// The reading list's data source over surah 2, counting the items it makes.
class Surah2Items : public QVX_ListViewDataSource {
 public:
  Surah2Items(const SurahAyats& ayats, const AyahStyle& style, ArabicSpritePool& glyphs)
      : ayats(ayats), style(style), glyphs(glyphs) {}
  int numberOfItems(QVX_ListView*) override { return static_cast<int>(ayats.size()); }
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override {
    auto* item = static_cast<AyatAndTranslationView*>(list->getReuseNode());
    if (!item) {
      item = AyatAndTranslationView::create(style, glyphs);
      ++made;
    }
    NewAyat* ayat = ayats[index].get();
    item->setAyatAndTranslation(ayat, ayat->transliteration, ayat->translation);
    item->index = static_cast<int>(index);
    item->selected = index == 0;
    return item;
  }
  const SurahAyats& ayats;
  const AyahStyle& style;
  ArabicSpritePool& glyphs;
  int made = 0;
};

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(std::ceil(p * double(values.size()))) - 1);
  return values[at];
}

// Swipes of 300 points up in 150 ms, each left to run out, until the last ayah rests at the bottom.
void BM_FlingSurah2(benchmark::State& state) {
  World& w = world();
  if (!w.ready()) return state.SkipWithError("the generated resources are missing; build them first");
  for (auto _ : state) {
    Surah2Items data(w.surah2, w.style, w.glyphs);
    RefPtr<QVX_ListView> list(QVX_ListView::create());
    list->setClippingRegion(Rect(0, 0, 614, 820));
    list->setDataSource(&data);
    w.scene->addChild(list.get());
    list->recreateListViewData();
    const long spritesBefore = w.glyphs.spritesMade();

    std::vector<double> cpuMs, wallMs;
    auto frame = [&] {
      const double cpu = FrameStats::processCpuMs();
      const auto wall = std::chrono::steady_clock::now();
      Director::getInstance()->mainLoopStep(1.0f / 60);
      cpuMs.push_back(FrameStats::processCpuMs() - cpu);
      wallMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count());
    };
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    int swipes = 0;
    auto atTheEnd = [&] {
      const auto& last = list->getActiveItems().back();
      return last->index == int(data.ayats.size()) - 1 && !list->isBouncing() && !list->isInertia();
    };
    while (!atTheEnd() && swipes < 400) {
      ++swipes;
      touches->touchBegan(0, Vec2(300, 200));
      for (int step = 1; step <= 9; ++step) {
        frame();
        touches->touchMoved(0, Vec2(300, 200 + 300.0f * float(step) / 9));
      }
      touches->touchEnded(0, Vec2(300, 500));
      while (list->isInertia() || list->isBouncing()) frame();
    }
    state.SetIterationTime(std::accumulate(wallMs.begin(), wallMs.end(), 0.0) / 1e3);
    state.counters["frames"] = double(cpuMs.size());
    state.counters["swipes"] = swipes;
    state.counters["cpu_median_ms"] = percentile(cpuMs, 0.5);
    state.counters["cpu_p99_ms"] = percentile(cpuMs, 0.99);
    state.counters["cpu_max_ms"] = percentile(cpuMs, 1.0);
    state.counters["wall_p99_ms"] = percentile(wallMs, 0.99);
    state.counters["items_made"] = data.made;
    state.counters["sprites_made"] = double(w.glyphs.spritesMade() - spritesBefore);
    state.counters["reached_end"] = atTheEnd() ? 1 : 0;
    list->removeFromParent();
    engine::testing::stepFrames(1);
  }
}

BENCHMARK(BM_FlingSurah2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Prints, after the run, how many times faster the glyph layout lays out and draws an ayah than
// its Pango + Cairo peer, for the two single ayahs and per ayah over each whole surah; also with
// each side's empty frame (the output cleared) taken out of its own time.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // "BM_GlyphLayout/0/process_time": the name as registered, without how it was timed.
      std::string name = run.benchmark_name();
      if (const std::size_t timed = name.rfind("/process_time"); timed != std::string::npos) name.erase(timed);
      times[name] = run.GetAdjustedCPUTime();
      if (auto it = run.counters.find("us_per_ayah"); it != run.counters.end()) perAyahUs[name] = it->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double frame = times.count("BM_EmptyFrame") ? times["BM_EmptyFrame"] : 0;
    const double peerFrame = times.count("BM_PeerEmptyFrame") ? times["BM_PeerEmptyFrame"] : 0;
    auto ratio = [&](const char* what, double peer, double ours) {
      if (ours <= frame) return;
      std::printf("%s: glyph layout %.1f times faster than Pango + Cairo; %.1f times without each side's empty frame",
                  what, peer / ours, (peer - peerFrame) / (ours - frame));
    };
    for (const char* arg : {"0", "1"}) {
      const char* what = arg[0] == '0' ? "average ayah of surah 18" : "ayah 2:282";
      const std::string oursLayout = std::string("BM_GlyphLayout/") + arg;
      const std::string peerLayout = std::string("BM_PeerLayout/") + arg;
      if (times.count(oursLayout) && times.count(peerLayout) && times[oursLayout] > 0) {
        std::printf("%s, layout alone: glyph layout %.1f times faster than Pango\n", what,
                    times[peerLayout] / times[oursLayout]);
      }
      const std::string ours = std::string("BM_GlyphLayoutAndDraw/") + arg;
      const std::string peer = std::string("BM_PeerLayoutAndDraw/") + arg;
      if (!times.count(ours) || !times.count(peer)) continue;
      ratio((std::string(what) + ", layout and draw").c_str(), times[peer], times[ours]);
      std::printf("\n");
    }
    for (const char* surah : {"18", "2"}) {
      const std::string ours = std::string("BM_SurahGlyphLayoutAndDraw/") + surah;
      const std::string peer = std::string("BM_SurahPeerLayoutAndDraw/") + surah;
      if (!perAyahUs.count(ours) || !perAyahUs.count(peer)) continue;
      ratio((std::string("every ayah of surah ") + surah + ", layout and draw").c_str(), perAyahUs[peer],
            perAyahUs[ours]);
      std::printf(" (%.0f against %.0f us an ayah)\n", perAyahUs[peer], perAyahUs[ours]);
    }
  }
  std::map<std::string, double> times;
  std::map<std::string, double> perAyahUs;  // of the whole-surah runs
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
