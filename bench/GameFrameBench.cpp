#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace {

// The game's own scene, built and driven as the headless runner does (GameSession through
// HeadlessHost, a memory store, the fixed 1/60 s frame), played by script to the place
// being measured; each iteration is then one game-logic frame (no drawing).

// From scene start to the last opening page; the go line is then one second away.
const char* kToLastPage =
    "wait 1.1\n"
    "tap StartButton\n"
    "wait 0.6\n"
    "tapat 540 1000\n"
    "tapat 540 1000\n"
    "tapat 540 1000\n";
const char* kToHall =
    "wait 1.1\n"
    "tap GoLine\n"
    "wait 0.6\n"
    "expect active MainCamera\n";
const char* kToTable = "tap Table\nexpect active TableCamera\n";

ts::AppOptions Options() {
  ts::AppOptions options;
  options.headless = true;
  options.store = "memory";
  options.lang = "en";
  return options;
}

void Play(ts::HeadlessHost& host, const std::string& script) {
  std::ostringstream out, err;
  ts::ScriptRunner runner("bench", host, out, err);
  if (runner.RunText(script) != 0) {
    std::cerr << "GameFrameBench: the play script failed: " << out.str() << err.str();
    std::abort();
  }
}

void Counters(benchmark::State& state, ts::HeadlessHost& host) {
  ts::Scene& scene = host.Session().scene();
  state.counters["objects"] = double(scene.Objects().size());
  state.counters["pending_steps"] = double(scene.scheduler().pending());
  state.SetItemsProcessed(state.iterations());
}

// The hall in play: the main view after the opening, nothing pending but what the
// game's own components keep going.
void BM_GameFrameHall(benchmark::State& state) {
  std::ostringstream trace;
  ts::HeadlessHost host(Options(), trace);
  Play(host, std::string(kToLastPage) + kToHall);
  for (auto _ : state) host.Frame(ts::ScriptRunner::kFrameTime);
  Counters(state, host);
}
BENCHMARK(BM_GameFrameHall);

// A close-up: the table's view with the magic list shown.
void BM_GameFrameTable(benchmark::State& state) {
  std::ostringstream trace;
  ts::HeadlessHost host(Options(), trace);
  Play(host, std::string(kToLastPage) + kToHall + kToTable);
  for (auto _ : state) host.Frame(ts::ScriptRunner::kFrameTime);
  Counters(state, host);
}
BENCHMARK(BM_GameFrameTable);

// A running timed sequence: the second after the last opening page, while the go line's
// delayed step is pending. A sequence ends, so each iteration plays it from its start
// (the restart and the script run untimed) and times its 60 frames; the time per item
// is one frame's. The untimed part costs far more than the timed one, so the iterations
// are fixed rather than grown until the timed part adds up.
void BM_GameFrameOpening(benchmark::State& state) {
  constexpr int kFrames = 60;
  std::ostringstream trace;
  ts::HeadlessHost host(Options(), trace);
  size_t pending = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host.Restart();
    Play(host, kToLastPage);
    pending = host.Session().scene().scheduler().pending();
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) host.Frame(ts::ScriptRunner::kFrameTime);
  }
  state.counters["pending_steps"] = double(pending);
  state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_GameFrameOpening)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
