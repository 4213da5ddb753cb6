#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/core/HeadlessHost.h"
#include "app/core/RegisterGame.h"
#include "app/core/ScriptRunner.h"
#include "platform/SceneLoader.h"

namespace {

// The game's own scene, and the same with its rooms copied 10 and 17 times (17: ten times
// today's objects, the UI not being copied), the size the complete game may reach: what
// starting the game (parse and check), building the scene and a reload cost, against one
// plain JSON parse of the same text. Each must grow no faster than the scene.
const std::string kScene = std::string(TS_CONTENT_DIR) + "/GameScene.json";
const std::string kStrings = std::string(TS_CONTENT_DIR) + "/strings/en.json";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Rename(nlohmann::ordered_json& object, const std::string& suffix) {
  object["name"] = object["name"].get<std::string>() + suffix;
  if (object.contains("children"))
    for (auto& child : object["children"]) Rename(child, suffix);
}

// As bench/make_big_scene.py: each copy's objects renamed, placed 100 m along x per copy.
std::string SceneText(int factor) {
  static std::map<int, std::string> made;
  auto it = made.find(factor);
  if (it != made.end()) return it->second;
  std::string text = ReadFile(kScene);
  if (factor > 1) {
    auto scene = nlohmann::ordered_json::parse(text);
    for (auto& root : scene["objects"]) {
      if (root["name"] != "Rooms") continue;
      auto originals = root["children"];
      for (int k = 1; k < factor; ++k)
        for (auto room : originals) {
          Rename(room, "_copy" + std::to_string(k));
          auto position = room.value("position", nlohmann::ordered_json::array({0, 0, 0}));
          position[0] = position[0].get<double>() + 100.0 * k;
          room["position"] = position;
          root["children"].push_back(room);
        }
    }
    text = scene.dump(1);
  }
  return made[factor] = text;
}

void BM_ParseJson(benchmark::State& state) {
  const std::string text = SceneText(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseJson)
    ->ArgName("rooms_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(17)
    ->Unit(benchmark::kMillisecond);

void BM_LoadGameScene(benchmark::State& state) {
  const std::string text = SceneText(int(state.range(0)));
  ts::ComponentRegistry registry;
  ts::RegisterGameComponents(registry);
  ts::StringTable strings = ts::LoadStringTable(kStrings);
  for (auto _ : state) {
    ts::SceneLoader loader(registry, strings);
    loader.LoadText(text, "GameScene.json");
    benchmark::DoNotOptimize(loader.sceneName());
  }
  state.SetBytesProcessed(int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadGameScene)
    ->ArgName("rooms_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(17)
    ->Unit(benchmark::kMillisecond);

void BM_BuildGameScene(benchmark::State& state) {
  ts::ComponentRegistry registry;
  ts::RegisterGameComponents(registry);
  ts::SceneLoader loader(registry, ts::LoadStringTable(kStrings));
  loader.LoadText(SceneText(int(state.range(0))), "GameScene.json");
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
BENCHMARK(BM_BuildGameScene)
    ->ArgName("rooms_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(17)
    ->Unit(benchmark::kMillisecond);

// A reload as the menu makes one, in the running game (headless host): the scene dropped,
// built again from the parsed file, and its start steps run.
void BM_ReloadGameScene(benchmark::State& state) {
  const int factor = int(state.range(0));
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("ts_bench_scene_x" + std::to_string(factor));
  fs::create_directories(dir);
  std::ofstream(dir / "GameScene.json", std::ios::binary) << SceneText(factor);
  std::error_code ec;
  fs::create_directory_symlink(fs::path(TS_CONTENT_DIR) / "strings", dir / "strings", ec);
  ts::AppOptions options;
  options.headless = true;
  options.store = "memory";
  options.lang = "en";
  options.scenePath = (dir / "GameScene.json").string();
  std::ostringstream trace;
  ts::HeadlessHost host(options, trace);
  host.Frame(ts::ScriptRunner::kFrameTime);
  for (auto _ : state) {
    ts::Scene& scene = host.Session().scene();
    scene.RequestReload(scene.name());
    host.Frame(ts::ScriptRunner::kFrameTime);  // ends with the reload
    host.Frame(ts::ScriptRunner::kFrameTime);  // the new scene's start steps
  }
  state.counters["objects"] = double(host.Session().scene().Objects().size());
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_ReloadGameScene)
    ->ArgName("rooms_x")
    ->Arg(1)
    ->Arg(10)
    ->Arg(17)
    ->Unit(benchmark::kMillisecond);

}  // namespace
