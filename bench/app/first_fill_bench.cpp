// The first fill of the reading list: the featured surah generated and the list rebuilt and
// positioned, as at the end of the opening animation.
#include <benchmark/benchmark.h>

#include "app/app_delegate.h"
#include "app/main_scene.h"
#include "engine/run/director.h"
#include "engine/run/test_support.h"

namespace {

MainScene* launch() {
  engine::testing::initHeadless();
  AppDelegate delegate;
  delegate.applicationDidFinishLaunching();
  for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
    if (auto* scene = dynamic_cast<MainScene*>(child)) return scene;
  }
  return nullptr;
}

void BM_FirstFill(benchmark::State& state) {
  static MainScene* scene = launch();
  if (!scene) {
    state.SkipWithError("the main scene did not start");
    return;
  }
  for (auto _ : state) {
    scene->loadSurahAndFillList();
    engine::testing::stepFrames(1);  // the frame that draws the filled list
  }
}
BENCHMARK(BM_FirstFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
