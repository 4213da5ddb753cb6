#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"

namespace {

// A behaviour shaped like the game's: a little work every frame, and a timed sequence
// that keeps going (each step does one increment and requests itself again).
class Worker : public ts::Behaviour {
 public:
  static constexpr const char* kTypeName = "BenchWorker";
  Worker(float delay, bool moves) : m_delay(delay), m_moves(moves) {
  }
  const char* TypeName() const override { return kTypeName; }
  static const ts::StepDef kSteps[];
  std::span<const ts::StepDef> Steps() const override { return {kSteps, 1}; }

  void Start() override { Invoke("Tick", m_delay); }
  void Update() override {
    if (services().input->tap()) ++m_taps;
    if (!m_moves) return;
    gameObject()->Rotate({0, 1.5f, 0});
    gameObject()->Translate({0, 0, 0.01f});
    if (gameObject()->position().y > 100) ++m_taps;
  }
  void Tick() {
    ++m_ticks;
    gameObject()->localScale.x += 0.001f;
    Invoke("Tick", m_delay);
  }

 private:
  float m_delay;
  bool m_moves;
  int m_ticks = 0;
  int m_taps = 0;
};

const ts::StepDef Worker::kSteps[] = {
    ts::Step("Tick", &Worker::Tick),
};

constexpr int kWorkers = 20;

std::unique_ptr<ts::Scene> BuildScene(const std::string& name, ts::Services& services, bool moves) {
  auto scene = std::make_unique<ts::Scene>(name, services);
  ts::SceneObject* room = scene->CreateObject("Room");
  for (int i = 0; i < kWorkers; ++i) {
    ts::SceneObject* o = scene->CreateObject("Worker" + std::to_string(i + 1), room);
    o->localPosition = {static_cast<float>(i), 1, 0};
    // Different delays spread the steps over the frames, as the game's sequences do.
    scene->Add<Worker>(o, 0.05f + 0.01f * static_cast<float>(i % 7), moves);
  }
  return scene;
}

// Arg 1: each behaviour also turns and moves its object (transform math, as a door or a
// block would); arg 0: the engine's own cost of a frame, steps and scheduling.
void BM_EngineFrame(benchmark::State& state) {
  const bool moves = state.range(0) != 0;
  ts::Input input;
  ts::MemoryStore store;
  ts::Services services;
  services.input = &input;
  services.store = &store;
  ts::Engine engine(
      services,
      [moves](const std::string& name, ts::Services& s) { return BuildScene(name, s, moves); },
      "Bench");
  engine.Frame(1.0f / 60);  // start steps, so every frame below is a steady one
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.counters["pending_steps"] = static_cast<double>(engine.scene().scheduler().pending());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineFrame)->ArgName("moves")->Arg(1)->Arg(0);

}  // namespace
