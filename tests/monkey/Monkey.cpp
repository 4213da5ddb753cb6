// Plays random sessions on the real scene from the title: taps on whatever control or
// touch area a tap reaches, taps anywhere, waits, the back key, adverts that load or fail,
// reloads and restarts. After
// every frame it checks what must always hold; on a violation it prints the seed and the
// session so far as a play script that replays it.
//
//   ts_monkey [--seed N] [--sessions N] [--steps N]   sessions use seeds N, N+1, ...
//   ts_monkey --replay SCRIPT                         a script, with the same checks
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/HeadlessHost.h"
#include "app/core/ScriptRunner.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "frontend/EndingManager.h"
#include "frontend/OpeningManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "inventory/MemoryManager.h"
#include "platform/Adverts.h"
#include "platform/EngineComponents.h"

namespace ts {
namespace {

int CountActive(const std::vector<SceneObject*>& objects) {
  int n = 0;
  for (SceneObject* o : objects) n += o && o->activeInHierarchy();
  return n;
}

// What the checks look at, found in one pass by type name: TypeName gives the class's own
// kTypeName, so the pointers compare (a dynamic_cast or strcmp of every component every
// frame would be most of the monkey's time).
struct Parts {
  GameManager* game = nullptr;
  OpeningManager* opening = nullptr;
  ItemManager* items = nullptr;
  MagicManager* magic = nullptr;
  EndingManager* ending = nullptr;  // optional
  std::vector<Camera*> cameras;

  explicit Parts(Scene& s) {
    int managers = 0;
    for (Component* c : s.components()) {
      const std::string_view type = c->TypeName();
      if (type == Camera::kTypeName) {
        cameras.push_back(static_cast<Camera*>(c));
      } else if (Take(type, c, game) || Take(type, c, opening) || Take(type, c, items) ||
                 Take(type, c, magic)) {
        ++managers;
      } else {
        Take(type, c, ending);
      }
    }
    if (managers != 4) game = nullptr;  // a manager missing or given twice
  }

  template <class T>
  static bool Take(std::string_view type, Component* c, T*& out) {
    if (type != T::kTypeName) return false;
    out = static_cast<T*>(c);
    return true;
  }
};

// The first broken rule in the scene as it stands between two frames, or empty.
std::string Violation(Scene& scene, const Parts& parts, Store& store) {
  auto* game = parts.game;
  auto* opening = parts.opening;
  auto* items = parts.items;
  auto* magic = parts.magic;
  if (!game || !opening || !items || !magic) return "a manager is missing from the scene";

  // One view, except on the title, which has none.
  std::string views;
  int active = 0;
  for (Camera* c : parts.cameras)
    if (!c->ui && c->gameObject()->activeInHierarchy()) {
      ++active;
      views += " " + c->gameObject()->name();
    }
  const bool title = opening->openingpanel->activeInHierarchy();
  if (active != (title ? 0 : 1))
    return std::to_string(active) + " views active" + (title ? " on the title:" : ":") + views;

  // The guard is shown exactly while the controls are locked, and something will unlock.
  const bool guard = game->guard->activeInHierarchy();
  SceneObject* controls[] = {game->itemlist, game->menubutton, game->backbutton,
                             game->magiclist, game->hintbutton};
  if (guard) {
    for (SceneObject* c : controls)
      if (c->activeInHierarchy()) return "input guard shown with '" + c->name() + "'";
    // Something will unlock them: a pending step, or the ending's taps and its restart.
    const bool ending = parts.ending && parts.ending->endingbackground &&
                        parts.ending->endingbackground->gameObject()->activeInHierarchy();
    if (!ending && scene.scheduler().pending() == 0) return "input guard shown with no step pending";
  } else if (!title && !game->itemlist->activeInHierarchy() &&
             !game->menubutton->activeInHierarchy() && !game->backbutton->activeInHierarchy()) {
    return "controls hidden without the input guard";
  }

  if (int n = CountActive(items->itemholds); n > 1) return std::to_string(n) + " item holds shown";
  if (int n = CountActive(magic->magicholds); n > 1) return std::to_string(n) + " magic holds shown";

  bool gap = false;
  for (int s = 0; s < ItemManager::kSlots; ++s) {
    const bool empty = items->SlotPicture(s) == items->none;
    if (!empty && gap) return "inventory slot " + std::to_string(s) + " follows an empty slot";
    gap = gap || empty;
  }

  // Saved values within what their readers accept.
  auto range = [&](const std::string& key, int lo, int hi) -> std::string {
    if (!store.HasKey(key)) return {};
    const int v = store.GetInt(key);
    if (v >= lo && v <= hi) return {};
    return "saved \"" + key + "\" = " + std::to_string(v) + ", outside " + std::to_string(lo) +
           ".." + std::to_string(hi);
  };
  std::string bad;
  for (int s = 0; s < ItemManager::kSlots && bad.empty(); ++s)
    bad = range(saved::kSaveImages.Name(s), 0, ItemManager::kItemCount - 1);
  for (int s = 0; s < MemoryManager::kSlots && bad.empty(); ++s) {
    const std::string key = saved::kSaveMemoryImages.Name(s);
    if (!store.HasKey(key) || store.GetInt(key) != MemoryManager::kEmptySaved)
      bad = range(key, 0, MemoryManager::kPictures - 1);
  }
  if (bad.empty()) bad = range(saved::kFireStep.name, 0, 4);
  if (bad.empty()) bad = range(saved::kWater.name, 0, 2);
  if (bad.empty()) bad = range(saved::kFall.name, 0, 2);
  if (bad.empty()) bad = range(saved::kHandle.name, -1, 1);
  for (const saved::KeyInfo& k : saved::kAllKeys) {
    if (!bad.empty()) break;
    if (k.isFloat) {
      if (store.HasKey(k.name) && !std::isfinite(store.GetFloat(k.name)))
        bad = std::string("saved \"") + k.name + "\" is not finite";
    } else if (k.family && std::string(k.name) != saved::kSaveImages.prefix &&
               std::string(k.name) != saved::kSaveMemoryImages.prefix) {
      for (int i = k.first; i <= k.last && bad.empty(); ++i)
        bad = range(k.name + std::to_string(i), 0, 1);
    }
  }
  return bad;
}

// The headless game, checked after every frame.
class CheckedHost : public RunnerHost {
 public:
  explicit CheckedHost(const AppOptions& options) : m_host(options, m_trace) { Listen(); }
  Engine& GameEngine() override { return m_host.GameEngine(); }
  void Frame(float dt) override {
    m_host.Frame(dt);
    ++frames;
    Scene& scene = GameEngine().scene();
    if (violation.empty()) violation = Violation(scene, Parts(scene), *GameEngine().services().store);
  }
  void Restart() override {
    m_host.Restart();
    Listen();
  }
  void ScreenSize(int& width, int& height) override { m_host.ScreenSize(width, height); }
  FakeAdverts* ScriptedAdverts() override { return m_host.ScriptedAdverts(); }

  std::string violation;
  long frames = 0;

 private:
  // A step that reports (a bad argument, a broken reference) breaks a rule too.
  void Listen() {
    GameEngine().services().report = [this](std::string_view m) {
      if (violation.empty()) violation = "reported: " + std::string(m);
    };
  }
  std::ostringstream m_trace;
  HeadlessHost m_host;
};

AppOptions Options() {
  AppOptions options;
  options.headless = true;
  options.store = "memory";
  options.lang = "en";
  return options;
}

// The next step of a session as a script line.
std::string NextStep(std::mt19937& rng, ScriptRunner& runner, RunnerHost& host) {
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const int roll = pick(1000);
  if (roll < 700) {
    // A few draws among what is shown, rather than the reach of everything at every step.
    std::vector<std::string> targets = runner.TapCandidates();
    for (int tries = 0; tries < 12 && !targets.empty(); ++tries) {
      const int k = pick(int(targets.size()));
      if (runner.Reaches(targets[k])) return "tap " + targets[k];
      targets.erase(targets.begin() + k);
    }
  }
  if (roll < 760) return "tapat " + std::to_string(pick(1080)) + " " + std::to_string(pick(1920));
  if (roll < 900) return "frames " + std::to_string(1 + pick(pick(4) == 0 ? 300 : 40));
  if (roll < 985) return "key Escape";
  if (roll < 990) {
    // Interstitials: from here on they load (or not); one that shows is closed later.
    FakeAdverts* ads = host.ScriptedAdverts();
    if (ads && ads->showing()) return "advert close";
    return pick(3) == 0 ? "advert fail" : "advert load";
  }
  if (roll < 995) return "reload";
  return "restart";
}

// One session; false (with the report printed) on a violation.
bool Session(unsigned seed, int steps) {
  std::mt19937 rng(seed);
  CheckedHost host(Options());
  std::ostringstream out, err;
  ScriptRunner runner("monkey", host, out, err);
  std::vector<std::string> played;
  for (int k = 0; k < steps; ++k) {
    played.push_back(NextStep(rng, runner, host));
    const int code = runner.RunText(played.back());
    if (code != 0 && host.violation.empty()) host.violation = "the step failed: " + err.str();
    if (!host.violation.empty()) {
      std::cout << "# monkey seed " << seed << ", step " << played.size() << ", frame "
                << host.frames << ": " << host.violation << "\n";
      for (const std::string& line : played) std::cout << line << "\n";
      std::cout << "# end of seed " << seed << "\n";
      return false;
    }
  }
  if (std::getenv("TS_MONKEY_PRINT"))
    for (const std::string& line : played) std::cout << line << "\n";
  return true;
}

int Replay(const std::string& path) {
  CheckedHost host(Options());
  ScriptRunner runner(path, host, std::cout, std::cerr);
  const int code = runner.Run();
  if (!host.violation.empty()) {
    std::cout << path << ": frame " << host.frames << ": " << host.violation << "\n";
    return 1;
  }
  return code;
}

}  // namespace
}  // namespace ts

int main(int argc, char** argv) {
  unsigned seed = 1;
  int sessions = 1, steps = 2000;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if (k + 1 >= argc) {
      std::cerr << "ts_monkey: " << a << " needs a value\n";
      return 2;
    }
    std::string v = argv[++k];
    if (a == "--replay") return ts::Replay(v);
    if (a == "--seed") seed = unsigned(std::stoul(v));
    else if (a == "--sessions") sessions = std::stoi(v);
    else if (a == "--steps") steps = std::stoi(v);
    else {
      std::cerr << "ts_monkey: unknown option " << a << "\n";
      return 2;
    }
  }
  int failed = 0;
  for (int s = 0; s < sessions; ++s) failed += !ts::Session(seed + unsigned(s), steps);
  std::cout << "monkey: " << sessions << " sessions x " << steps << " steps, " << failed
            << " with a violation\n";
  return failed ? 1 : 0;
}
