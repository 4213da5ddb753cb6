#include <gtest/gtest.h>

#include <sstream>

#include "app/core/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"

namespace ts {
namespace {

class Counter : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Counter";
  const char* TypeName() const override { return kTypeName; }
  static const ts::StepDef kSteps[];
  std::span<const ts::StepDef> Steps() const override { return {kSteps, 2}; }
  void Fields(FieldVisitor& v) override {
    v.Field("hits", hits);
    v.Field("last", last);
    v.Field("ratio", ratio);
    v.Field("ready", ready);
    v.Field("target", target);
    v.Field("targets", targets);
  }
  void Hit() { ++hits; }
  void HitWith(int n) {
    ++hits;
    last = n;
  }
  int hits = 0;
  int last = -1;
  float ratio = 0.25f;
  bool ready = true;
  SceneObject* target = nullptr;
  std::vector<SceneObject*> targets;
};

const ts::StepDef Counter::kSteps[] = {
    ts::Step("Hit", &Counter::Hit),
    ts::Step("HitWith", &Counter::HitWith, 0, 99),
};

// A screen with a button, a covered button, a hidden button, and a view looking at a box
// with a touch area whose middle is covered by a small panel.
std::unique_ptr<Scene> BuildFixture(const std::string& name, Services& services) {
  auto scene = std::make_unique<Scene>(name, services);
  SceneObject* managers = scene->CreateObject("Managers");
  auto* counter = scene->Add<Counter>(managers);

  SceneObject* view = scene->CreateObject("View");
  view->localPosition = {0, 0, 0};
  scene->Add<Camera>(view);

  SceneObject* box = scene->CreateObject("Box");
  box->localPosition = {0, 0, 5};
  auto* area = scene->Add<TouchArea>(box);
  area->onTouch = BindStep(*counter, "HitWith", 7);

  SceneObject* behind = scene->CreateObject("Behind");
  behind->localPosition = {0, 0, -5};
  scene->Add<TouchArea>(behind)->onTouch = BindStep(*counter, "Hit");

  auto button = [&](const char* n, Rect r) {
    SceneObject* o = scene->CreateObject(n);
    auto* ui = scene->Add<UIElement>(o);
    ui->rect = r;
    ui->image = true;
    ui->button = true;
    ui->onClick = BindStep(*counter, "Hit");
    return o;
  };
  button("Button", {0, 0, 200, 100});
  button("Covered", {0, 1800, 200, 100});
  button("Hidden", {300, 0, 200, 100})->SetActive(false);
  // Hides the middle of the box: a tap must find the part of it that shows.
  SceneObject* patch = scene->CreateObject("Patch");
  auto* p = scene->Add<UIElement>(patch);
  p->rect = {500, 920, 80, 80};
  p->image = true;
  SceneObject* cover = scene->CreateObject("Cover");
  auto* c = scene->Add<UIElement>(cover);
  c->rect = {0, 1700, 1080, 220};
  c->image = true;

  counter->target = scene->FindPath("Button");
  counter->targets = {scene->FindPath("Box"), scene->FindPath("Hidden")};
  return scene;
}

class FixtureHost : public RunnerHost {
 public:
  FixtureHost() : engine(services, BuildFixture, "Fixture") {}
  Engine& GameEngine() override { return engine; }
  void Frame(float dt) override { engine.Frame(dt); }
  void Restart() override { engine.LoadScene("Fixture"); }
  void ScreenSize(int& w, int& h) override {
    w = services.screenWidth;
    h = services.screenHeight;
  }
  Counter& counter() { return *engine.scene().ComponentsOf<Counter>().front(); }

  MemoryStore store;
  Input input;
  Services services = [this] {
    Services s;
    s.store = &store;
    s.input = &input;
    return s;
  }();
  Engine engine;
};

struct Case {
  const char* script;
  int exitCode;
  const char* message;  // expected part of the error output ("" for none)
  int hits;
};

TEST(ScriptRunner, CommandsAndTheirFailures) {
  const Case cases[] = {
      {"tap Button\n", 0, "", 1},
      {"tap Box\nexpect field Counter.last 7\n", 0, "", 1},
      {"tap Counter.target\ntap Counter.targets[0]\n", 0, "", 2},
      {"# a comment\n\ntap Hidden\n", 1, "script.txt:3: tap Hidden ('Hidden'): not reachable, it is inactive", 0},
      {"tap Covered\n", 1, "covered by UI element 'Cover'", 0},
      {"tap Behind\n", 1, "off-screen", 0},
      {"tap Nobody\n", 1, "no object named 'Nobody'", 0},
      {"tap Counter.targets[5]\n", 1, "index out of range", 0},
      {"tapat 100 50\ntapat 100 1800\n", 0, "", 1},
      {"wait 1\nexpect field Counter.hits 0\nexpect field Counter.ratio 0.25\n"
       "expect field Counter.ready true\n", 0, "", 0},
      {"expect field Counter.hits 3\n", 1, "expected Counter.hits = 3, found 0", 0},
      {"expect field Counter.target 3\n", 1, "not an integer, boolean or float field", 0},
      {"store int Lives 3\nexpect int Lives 3\nstore float Yaw 90\nexpect float Yaw 90.00001\n",
       0, "", 0},
      {"expect int Lives 0\n", 1, "found no key", 0},
      {"store int Lives 3\nstore clear\nexpect nokey Lives\n", 0, "", 0},
      {"store float Yaw 90\nexpect float Yaw 91\n", 1, "script.txt:2: expected float \"Yaw\" = 91, found 90", 0},
      {"expect active Button\nexpect inactive Hidden\nexpect active Counter.targets[1]\n", 1,
       "script.txt:3: expected Counter.targets[1] active, found inactive", 0},
      {"jump 3\n", 2, "script.txt:1: unknown command 'jump'", 0},
      {"wait soon\n", 2, "not a duration", 0},
      {"tap\n", 2, "expected: tap TARGET", 0},
      {"expect colour Button red\n", 2, "unknown expectation", 0},
      {"key Hyper\n", 2, "unknown key", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    FixtureHost host;
    std::ostringstream out, err;
    ScriptRunner runner("script.txt", host, out, err);
    EXPECT_EQ(runner.RunText(c.script), c.exitCode) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(host.counter().hits, c.hits);
  }
}

TEST(ScriptRunner, TapIsAClickAcrossTwoFramesAndReloadRebuilds) {
  FixtureHost host;
  std::ostringstream out, err;
  ScriptRunner runner("script.txt", host, out, err);
  long before = host.engine.frameCount();
  ASSERT_EQ(runner.RunText("tap Button\n"), 0) << err.str();
  EXPECT_EQ(host.engine.frameCount() - before, 2);
  ASSERT_EQ(runner.RunText("store int Kept 1\nreload\nexpect field Counter.hits 0\n"
                           "expect int Kept 1\n"),
            0)
      << err.str();
}

}  // namespace
}  // namespace ts
