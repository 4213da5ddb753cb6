#include <benchmark/benchmark.h>

#include <string>

#include "app/core/RegisterGame.h"
#include "platform/SceneLoader.h"

namespace {

// The game's own scene: what starting the game (parse and check) and each reload (build
// from the parsed file) cost.
const std::string kScene = std::string(TS_CONTENT_DIR) + "/GameScene.json";
const std::string kStrings = std::string(TS_CONTENT_DIR) + "/strings/en.json";

void BM_LoadGameScene(benchmark::State& state) {
  ts::ComponentRegistry registry;
  ts::RegisterGameComponents(registry);
  ts::StringTable strings = ts::LoadStringTable(kStrings);
  for (auto _ : state) {
    ts::SceneLoader loader(registry, strings);
    loader.LoadFile(kScene);
    benchmark::DoNotOptimize(loader.sceneName());
  }
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

void BM_BuildGameScene(benchmark::State& state) {
  ts::ComponentRegistry registry;
  ts::RegisterGameComponents(registry);
  ts::SceneLoader loader(registry, ts::LoadStringTable(kStrings));
  loader.LoadFile(kScene);
  ts::MemoryStore store;
  ts::Input input;
  ts::Services services;
  services.store = &store;
  services.input = &input;
  size_t objects = 0;
  for (auto _ : state) {
    auto scene = loader.Build(services);
    objects = scene->Objects().size();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

}  // namespace
