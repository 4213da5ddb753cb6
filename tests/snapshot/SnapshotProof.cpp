// Plays the walkthrough once, records the store at the end of every frame, then continues
// a fresh game from each distinct recorded store and checks that what comes back is
// consistent and still on a path to the ending. See docs/architecture.md, "A game left at
// any frame".
//
// usage: snapshot_proof [--script FILE] [--scene FILE] [--lang ja|en] [--verbose]

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/AppOptions.h"
#include "app/core/GameSession.h"
#include "app/core/ScriptRunner.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "frontend/OpeningManager.h"
#include "inventory/ItemManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/DaemonManager.h"
#include "platform/Adverts.h"
#include "platform/Audio.h"
#include "platform/EngineComponents.h"
#include "platform/Input.h"
#include "platform/Scene.h"

namespace ts {
namespace {

using Snapshot = std::map<std::string, MemoryStore::Value>;

bool operator==(const MemoryStore::Value& a, const MemoryStore::Value& b) {
  return a.isFloat == b.isFloat && (a.isFloat ? a.f == b.f : a.i == b.i);
}

Snapshot Take(const MemoryStore& store) {
  return Snapshot(store.values().begin(), store.values().end());
}

std::string Text(const MemoryStore::Value& v) {
  std::ostringstream s;
  s.precision(9);
  if (v.isFloat)
    s << v.f << "f";
  else
    s << v.i;
  return s.str();
}

std::string Text(const Snapshot& s) {
  std::string out;
  for (const auto& [k, v] : s) out += k + "=" + Text(v) + " ";
  return out;
}

// The keys that decide what the player can still do. The view's pose is left out (every
// room stays reachable by turning and walking), so are the memories and the candle hint
// flag, which only record what the player has seen.
bool Gates(const std::string& key) {
  for (const char* free : {"savecamera", "savememory", "FireHintOn"})
    if (key.rfind(free, 0) == 0) return false;
  return true;
}

Snapshot Gating(const Snapshot& s) {
  Snapshot out;
  for (const auto& [k, v] : s)
    if (Gates(k)) out.emplace(k, v);
  return out;
}

// A game over a store of ours, with no window, no sound and no adverts; the script
// runner drives it as it drives the headless runner.
class ProofHost : public RunnerHost {
 public:
  ProofHost(const AppOptions& options, Store& store) : m_options(options), m_store(store) {
    Open();
  }

  Engine& GameEngine() override { return m_session->engine(); }
  void Frame(float dt) override {
    m_session->engine().Frame(dt);
    if (onFrame) onFrame();
  }
  // As the runner's restart: a new game over the same store, keeping the screen size.
  void Restart() override {
    const Services& old = m_session->services();
    const int width = old.screenWidth, height = old.screenHeight;
    m_session.reset();
    Open();
    m_session->services().screenWidth = width;
    m_session->services().screenHeight = height;
  }
  void ScreenSize(int& width, int& height) override {
    width = m_session->services().screenWidth;
    height = m_session->services().screenHeight;
  }
  FakeAdverts* ScriptedAdverts() override { return &m_adverts; }

  Scene& scene() { return m_session->scene(); }
  template <class T>
  T* Find() {
    auto all = scene().ComponentsOf<T>();
    return all.empty() ? nullptr : all.front();
  }

  std::function<void()> onFrame;

 private:
  struct NoAdverts : FakeAdverts {
    NoAdverts() { loadsSucceed = false; }
  };
  void Open() {
    m_session = std::make_unique<GameSession>(m_options, m_store, m_audio, m_adverts, m_input);
  }

  AppOptions m_options;
  Store& m_store;
  SilentAudio m_audio;
  NoAdverts m_adverts;
  Input m_input;
  std::unique_ptr<GameSession> m_session;
};

// In play (past the title and the opening texts), controls unlocked and nothing waiting to
// run: the game rests between the player's taps.
bool Idle(ProofHost& host) {
  GameManager* gm = host.Find<GameManager>();
  if (!gm || gm->guard->activeSelf() || host.scene().scheduler().pending() != 0) return false;
  const OpeningManager* opening = host.Find<OpeningManager>();
  return !opening || (!opening->title->activeInHierarchy() &&
                      !opening->openingpanel->activeInHierarchy());
}

struct Recorded {
  Snapshot store;
  long firstFrame = 0;
  bool idle = false;  // the walkthrough rested at least once with exactly this store
};

struct Checker {
  std::vector<std::string> problems;
  void Expect(bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
  }
};

int Get(const Snapshot& s, const std::string& key) {
  auto it = s.find(key);
  return it == s.end() || it->second.isFloat ? 0 : it->second.i;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// What a continued game must look like, whatever frame its store was left at.
void CheckContinued(ProofHost& host, const Snapshot& after, Checker& c) {
  Scene& scene = host.scene();
  int views = 0;
  for (Camera* cam : scene.ComponentsOf<Camera>())
    if (!cam->ui && cam->gameObject()->activeInHierarchy()) ++views;
  c.Expect(views == 1, "views active: " + std::to_string(views));
  GameManager* gm = host.Find<GameManager>();
  if (!gm) {
    c.Expect(false, "no game entered");
    return;
  }
  c.Expect(gm->maincamera->activeInHierarchy(), "the main view is not the active one");
  c.Expect(!gm->guard->activeSelf(), "controls locked");
  c.Expect(scene.scheduler().pending() == 0,
           std::to_string(scene.scheduler().pending()) + " delayed steps still running");

  // Saved values the restore indexes with, or compares against a fixed set.
  for (int s = 0; s < ItemManager::kSlots; ++s) {
    const int v = Get(after, saved::kSaveImages.Name(s));
    c.Expect(InRange(v, 0, ItemManager::kItemCount - 1), "saveimages" + std::to_string(s));
  }
  c.Expect(InRange(Get(after, "FireStep"), 0, 4), "FireStep out of range");
  c.Expect(InRange(Get(after, "Water"), 0, 2), "Water out of range");
  c.Expect(InRange(Get(after, "Fall"), 0, 2), "Fall out of range");

  const bool finished = Get(after, "ChaosFinish") == 1;
  if (auto* chaos = host.Find<ChaosRoomManager>()) {
    const bool on = chaos->closedwall->activeSelf();
    c.Expect(chaos->chaospower->activeSelf() == on && chaos->chaosroom->activeSelf() == !on,
             "chaos room half switched");
    c.Expect(!(finished && on), "closed wall after the chaos has ended");
    c.Expect(finished || Get(after, "ChaosRoomTrigger") != 1 || on,
             "chaos begun but the room is open");
    c.Expect(!chaos->flash1->activeSelf() || chaos->flash1->localScale.x < 1,
             "first flash left spread");
    c.Expect(!chaos->flash2->activeSelf() || chaos->flash2->localScale.x < 1,
             "second flash left spread");
    c.Expect(!chaos->chaossphere->activeSelf() && !chaos->warpclystal->activeSelf(),
             "an item shown on the statue");
    c.Expect(chaos->statue->activeSelf() == (Get(after, "Statue") != 1),
             "statue shown while saved gone, or the other way round");
  }
  if (auto* daemon = host.Find<DaemonManager>()) {
    const bool gone = Get(after, "Daemon") == 1;
    c.Expect(daemon->gameObject()->activeSelf() == !gone, "daemon shown against its key");
    auto* area = gm->darksphere->GetComponent<TouchArea>();
    c.Expect(!area || area->enabled == gone, "dark sphere touchable against the daemon");
  }
  if (auto* blocks = host.Find<BlockManager>()) {
    const bool fills = Get(after, "BlockUp0") == 1 && Get(after, "BlockUp1") == 0 &&
                       Get(after, "Handle") == 1 && Get(after, "Fall") == 0;
    c.Expect(!fills || blocks->water->activeSelf() || blocks->ice->activeSelf(),
             "blocks set to fill the pool but the pool is empty");
  }
  if (auto* candles = host.Find<CandleManager>()) {
    c.Expect(Get(after, "FireStep") != 4 || candles->paint->activeSelf(),
             "all candles lit in order but the room is dark");
  }
}

struct Args {
  AppOptions options;
  bool verbose = false;
};

int Run(const Args& args) {
  // 1. The walkthrough, once, with the store taken at the end of every frame.
  std::vector<Recorded> states;
  std::map<std::string, size_t> index;
  std::set<std::string> idleGating;
  long frames = 0;
  {
    MemoryStore store;
    ProofHost host(args.options, store);
    auto note = [&] {
      Snapshot s = Take(store);
      auto [it, fresh] = index.emplace(Text(s), states.size());
      if (fresh) states.push_back({std::move(s), frames, false});
      if (Idle(host)) states[it->second].idle = true;
      ++frames;
    };
    note();  // before the first frame: the store as the scene start left it
    host.onFrame = note;
    std::ostringstream out, err;
    ScriptRunner runner(args.options.script, host, out, err);
    if (int rc = runner.Run(); rc != 0) {
      std::cerr << "snapshot_proof: the walkthrough itself fails:\n" << out.str() << err.str();
      return 2;
    }
  }

  // 2. Each distinct store, continued once.
  const std::string kContinue = "wait 1.1\ntap ContinueButton\nwait 0.6\n";
  struct Result {
    size_t state;
    Snapshot after;
    std::vector<std::string> problems;
  };
  std::vector<Result> results;
  size_t noContinue = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    const Snapshot& s = states[i].store;
    if (!s.count(saved::kSaveCameraRot.name)) {
      ++noContinue;  // the title offers a new game only
      continue;
    }
    MemoryStore store;
    for (const auto& [k, v] : s) {
      if (v.isFloat)
        store.SetFloat(k, v.f);
      else
        store.SetInt(k, v.i);
    }
    ProofHost host(args.options, store);
    std::ostringstream out, err;
    Checker c;
    ScriptRunner runner("<continue>", host, out, err);
    if (runner.RunText(kContinue) != 0) c.Expect(false, "continue failed: " + out.str() + err.str());
    // The one sequence a restore starts again on purpose: candles saved solved before the
    // light came on light the room once more. Anything else still running is left half done.
    const bool relights = Get(s, "FireStep") == 4 && Get(s, "LightOn") != 1;
    if (!Idle(host)) {
      c.Expect(relights, "not at rest right after continuing");
      for (int f = 0; f < 600 && !Idle(host); ++f) host.Frame(ScriptRunner::kFrameTime);
    }
    Snapshot after = Take(store);
    CheckContinued(host, after, c);
    // Continuing from a resting moment changes nothing that gates progress: the restore
    // only adds the scene-start defaults the erase had taken away.
    if (states[i].idle)
      for (const auto& [k, v] : Gating(s)) {
        auto it = after.find(k);
        c.Expect(it != after.end() && it->second == v, "continue changed " + k);
      }
    results.push_back({i, std::move(after), std::move(c.problems)});
    if (states[i].idle) idleGating.insert(Text(Gating(results.back().after)));
  }

  // 3. Finishable: every continued game rests where a continued resting walkthrough did.
  size_t failed = 0;
  for (Result& r : results) {
    if (!idleGating.count(Text(Gating(r.after))))
      r.problems.push_back("progress matches no resting moment of the walkthrough");
    if (r.problems.empty()) continue;
    ++failed;
    if (failed <= 20 || args.verbose) {
      const Recorded& s = states[r.state];
      std::cout << "frame " << s.firstFrame << ":";
      for (const std::string& p : r.problems) std::cout << " [" << p << "]";
      std::cout << "\n  store: " << Text(Gating(s.store)) << "\n";
    }
  }
  size_t idle = 0;
  for (const Recorded& s : states) idle += s.idle;
  std::printf(
      "snapshot_proof: %ld frames, %zu distinct stores (%zu resting, %zu with no continue "
      "offered), %zu continued, %zu resting progress states, %zu failed\n",
      frames, states.size(), idle, noContinue, results.size(), idleGating.size(), failed);
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
  ts::Args args;
  args.options.headless = true;
  args.options.store = "memory";
  args.options.lang = "ja";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "snapshot_proof: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--script")
      args.options.script = value();
    else if (a == "--scene")
      args.options.scenePath = value();
    else if (a == "--lang")
      args.options.lang = value();
    else if (a == "--verbose")
      args.verbose = true;
    else {
      std::cerr << "usage: snapshot_proof [--script FILE] [--scene FILE] [--lang ja|en] "
                   "[--verbose]\n";
      return 2;
    }
  }
  if (args.options.script.empty()) {
    std::cerr << "snapshot_proof: --script FILE is required\n";
    return 2;
  }
  try {
    return ts::Run(args);
  } catch (const std::exception& e) {
    std::cerr << "snapshot_proof: " << e.what() << "\n";
    return 3;
  }
}
