// Frames of the app, headless at 614 x 1024 on the renderer the app gets there (SDL's software
// one): the first fill of the reading list (the featured surah generated and the list rebuilt
// and positioned, as at the end of the opening animation), and the drawing of one frame on the
// reading page at rest, under the exit question and under the download overlay (and the overlay's
// first frame, which records the page under it), and the frames of the opening's fade from the
// splash to the virtues page.
#include <benchmark/benchmark.h>

#include "app/app_delegate.h"
#include "app/download_overlay.h"
#include "app/main_scene.h"
#include "app/reading_page.h"
#include "app/translation_chooser.h"
#include "engine/engine.h"
#include "engine/run/director.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

MainScene* launch() {
  engine::testing::initHeadless();
  static AppDelegate delegate;
  delegate.applicationDidFinishLaunching();
  for (Node* child : Director::getInstance()->getRunningScene()->getChildren()) {
    if (auto* scene = dynamic_cast<MainScene*>(child)) return scene;
  }
  return nullptr;
}

MainScene* app() {
  static MainScene* scene = launch();
  return scene;
}

// A tap in the middle of the named node, then the frames of the animation it starts.
void tapAndSettle(const std::string& path) {
  Node* node = Director::getInstance()->getRunningScene()->findByPath(path);
  if (!node) return;
  const Size size = node->getContentSize();
  const Vec2 middle = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
  EventDispatcher* input = Director::getInstance()->getEventDispatcher();
  input->touchBegan(0, middle);
  input->touchEnded(0, middle);
  engine::testing::stepFrames(90);
}

// The reading page, reached as a reader does: past the opening, the button to the surah.
bool onReadingPage() {
  static bool reached = [] {
    if (!app()) return false;
    engine::testing::stepFrames(150);
    tapAndSettle("Panel_2/Button_to_surah");
    return true;
  }();
  return reached;
}

void BM_FirstFill(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  for (auto _ : state) {
    app()->reading().loadSurahAndFillList();
    engine::testing::stepFrames(1);  // the frame that draws the filled list
  }
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

void drawFrames(benchmark::State& state) {
  for (auto _ : state) Director::getInstance()->drawScene();
}

void BM_RestFrame(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  drawFrames(state);
}
BENCHMARK(BM_RestFrame)->Unit(benchmark::kMicrosecond);

void BM_DownloadOverlayFrame(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  app()->chooser().downloadStart();
  engine::testing::stepFrames(1);
  drawFrames(state);
  app()->chooser().downloadCanceled();
  engine::testing::stepFrames(1);
}
BENCHMARK(BM_DownloadOverlayFrame)->Unit(benchmark::kMicrosecond);

// The frame the overlay first shows in: the page under it and the dim are drawn into its picture.
void BM_DownloadOverlayFirstFrame(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  auto* backdrop = dynamic_cast<Backdrop*>(app()->overlay().getLayer());
  if (!backdrop) return state.SkipWithError("the download overlay is not a backdrop");
  app()->chooser().downloadStart();
  engine::testing::stepFrames(1);
  for (auto _ : state) {
    backdrop->invalidate();
    Director::getInstance()->drawScene();
  }
  app()->chooser().downloadCanceled();
  engine::testing::stepFrames(1);
}
BENCHMARK(BM_DownloadOverlayFirstFrame)->Unit(benchmark::kMicrosecond);

// The end of the opening, played again from the virtues page: the splash fades out as the
// virtues page fades in. `frame` is the mean time of its frames.
void BM_OpeningFadeFrames(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  const int kFadeFrames = 32;  // the animation's 30 and the frames that end it
  Director::getInstance()->getEventDispatcher()->keyReleased(KeyCode::BACK);  // back to the virtues page
  engine::testing::stepFrames(90);
  for (auto _ : state) {
    app()->play(Animation::OpeningToVirtues);
    engine::testing::stepFrames(kFadeFrames);
  }
  state.counters["frame"] =
      benchmark::Counter(kFadeFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  tapAndSettle("Panel_2/Button_to_surah");  // the benchmarks after this one start on the reading page
}
BENCHMARK(BM_OpeningFadeFrames)->Unit(benchmark::kMillisecond);

// Last: the question stays open.
void BM_ExitQuestionFrame(benchmark::State& state) {
  if (!onReadingPage()) return state.SkipWithError("the main scene did not start");
  EventDispatcher* input = Director::getInstance()->getEventDispatcher();
  input->keyReleased(KeyCode::BACK);  // back to the virtues page
  engine::testing::stepFrames(90);
  input->keyReleased(KeyCode::BACK);  // the question whether to leave
  engine::testing::stepFrames(60);
  drawFrames(state);
}
BENCHMARK(BM_ExitQuestionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
