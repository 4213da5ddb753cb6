#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/EngineComponents.h"

namespace ts {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr Vector2 kCentre{540, 960};

// Writes what it is asked to do into one shared log, so the order across behaviours and
// steps can be read back.
class Recorder : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Recorder";
  const char* TypeName() const override { return kTypeName; }
  static const ts::StepDef kSteps[];
  std::span<const ts::StepDef> Steps() const override { return {kSteps, 3}; }
  Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {
  }
  void Start() override {
    m_log.push_back("start " + m_name);
    if (laterOnStart) Invoke("Later", 0);
  }
  void Update() override {
    m_log.push_back("update " + m_name);
    if (spawnOnUpdate) {
      spawnOnUpdate = false;
      scene().Add<Recorder>(gameObject(), m_log, m_name + "+");
    }
    if (services().input->tap()) m_log.push_back("tap seen by " + m_name);
  }
  void Touched(int n) {
    m_log.push_back("touched " + m_name + " " + std::to_string(n) +
                    (services().input->tap() ? " (tap)" : ""));
  }
  void Later() { m_log.push_back("later " + m_name); }
  void Reload() {
    services().store->SetInt("reloads", services().store->GetInt("reloads") + 1);
    scene().RequestReload(scene().name());
  }

  bool laterOnStart = false;
  bool spawnOnUpdate = false;
  int build = 0;  // which build of the scene made it

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

const ts::StepDef Recorder::kSteps[] = {
    ts::Step("Touched", &Recorder::Touched, 0, 99),
    ts::Step("Later", &Recorder::Later),
    ts::Step("Reload", &Recorder::Reload),
};

// The scene of these tests, built in code: a view looking along +z, two touch areas side
// by side at z = 5 bound to recorders, a UI button over the top of the screen and a few
// recorders in and under inactive objects.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    services.input = &input;
    services.store = &store;
  }

  std::unique_ptr<Scene> BuildScene(const std::string& name, Services& s) {
    ++builds;
    auto scene = std::make_unique<Scene>(name, s);
    scene->Add<Camera>(scene->CreateObject("View"));
    SceneObject* a = scene->CreateObject("A");
    SceneObject* hidden = scene->CreateObject("Hidden");
    SceneObject* child = scene->CreateObject("Child", hidden);
    hidden->SetActive(false);
    recA = scene->Add<Recorder>(a, log, "A");
    recA->build = builds;
    recHidden = scene->Add<Recorder>(hidden, log, "Hidden");
    recChild = scene->Add<Recorder>(child, log, "Child");

    left = AddArea(*scene, "Left", {-1, 0, 5}, 1);
    right = AddArea(*scene, "Right", {1, 0, 5}, 2);
    auto* button = scene->Add<UIElement>(scene->CreateObject("Button"));
    button->rect = {0, 0, 1080, 300};
    button->button = true;
    button->onClick = BindStep(*recA, "Touched", 9);
    return scene;
  }

  TouchArea* AddArea(Scene& scene, const char* name, Vector3 position, int arg) {
    SceneObject* o = scene.CreateObject(name);
    o->localPosition = position;
    auto* area = scene.Add<TouchArea>(o);
    area->size = {1.5f, 1.5f, 1};
    area->onTouch = BindStep(*recA, "Touched", arg);
    return area;
  }

  Engine& Start() {
    engine = std::make_unique<Engine>(
        services, [this](const std::string& n, Services& s) { return BuildScene(n, s); }, "Room");
    return *engine;
  }

  // Where each area and the button appear on screen.
  Vector2 At(TouchArea* area) {
    Vector2 p;
    EXPECT_TRUE(ProjectToScreen(engine->scene(), area->gameObject()->position(), p));
    return p;
  }
  static constexpr Vector2 kButton{540, 100};

  void Press(Vector2 p) { input.PushTouch({TouchEvent::Kind::Press, p}); }
  void Release(Vector2 p) { input.PushTouch({TouchEvent::Kind::Release, p}); }
  std::vector<std::string> FrameLog() {
    log.clear();
    engine->Frame(kDt);
    return log;
  }
  bool Fired(const std::vector<std::string>& frame) {
    for (const std::string& line : frame)
      if (line.rfind("touched", 0) == 0) return true;
    return false;
  }

  Input input;
  MemoryStore store;
  Services services;
  std::vector<std::string> log;
  int builds = 0;
  Recorder* recA = nullptr;
  Recorder* recHidden = nullptr;
  Recorder* recChild = nullptr;
  TouchArea* left = nullptr;
  TouchArea* right = nullptr;
  std::unique_ptr<Engine> engine;
};

using Log = std::vector<std::string>;

TEST_F(EngineTest, FrameRunsInputThenStartThenUpdateThenDelayedSteps) {
  Start();
  recA->laterOnStart = true;
  Vector2 l = At(left);
  Press(l);
  Release(l);
  // Start steps run for every behaviour, active or not; per-frame steps only where the
  // object is active in the hierarchy; the step requested at start is due at once.
  EXPECT_EQ((Log{"touched A 1 (tap)", "start A", "start Hidden", "start Child", "update A",
                 "tap seen by A", "later A"}),
            FrameLog());
  // Start steps run once.
  EXPECT_EQ((Log{"update A"}), FrameLog());

  engine->scene().FindPath("Hidden")->SetActive(true);
  EXPECT_EQ((Log{"update A", "update Hidden", "update Child"}), FrameLog());
  engine->scene().FindPath("Hidden/Child")->SetActive(false);
  EXPECT_EQ((Log{"update A", "update Hidden"}), FrameLog());
}

// Has only a start step: the frame loop must never visit it.
class StartOnly : public Behaviour {
 public:
  const char* TypeName() const override { return "StartOnly"; }
};

TEST_F(EngineTest, OnlyBehavioursWithAPerFrameStepAreVisitedEachFrame) {
  Start();
  Scene& scene = engine->scene();
  auto* quiet = scene.Add<StartOnly>(scene.CreateObject("Quiet"));
  const auto& updaters = scene.updaters();
  EXPECT_EQ(std::find(updaters.begin(), updaters.end(), quiet), updaters.end());
  EXPECT_NE(std::find(updaters.begin(), updaters.end(), recA), updaters.end());
  // Scene order is kept: A, then the hidden recorder and its child.
  EXPECT_EQ(updaters.front(), recA);
}

TEST_F(EngineTest, BehaviourAddedDuringAFrameStartsBeforeItsFirstUpdate) {
  Start();
  FrameLog();
  recA->spawnOnUpdate = true;
  EXPECT_EQ((Log{"update A"}), FrameLog());
  EXPECT_EQ((Log{"start A+", "update A", "update A+"}), FrameLog());
}

TEST_F(EngineTest, AClickIsPressAndReleaseOverTheSameTarget) {
  Start();
  FrameLog();
  Vector2 l = At(left), r = At(right), nowhere{540, 1800};
  struct Case {
    const char* name;
    Vector2 press, release;
    const char* fired;  // null: nothing fires
  };
  const Case cases[] = {
      {"same area", l, l, "touched A 1 (tap)"},
      {"other area", r, r, "touched A 2 (tap)"},
      {"moved a little on the same area", l, l + Vector2{5, 5}, "touched A 1 (tap)"},
      {"released over another area", l, r, nullptr},
      {"released over nothing", l, nowhere, nullptr},
      {"pressed over nothing", nowhere, l, nullptr},
      {"button", kButton, kButton + Vector2{100, 0}, "touched A 9 (tap)"},
      {"pressed on the UI, released on an area", kButton, l, nullptr},
      {"pressed on an area, released on the UI", l, kButton, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(c.press);
    Release(c.release);
    Log frame = FrameLog();
    if (c.fired) {
      EXPECT_EQ(c.fired, frame.front());
    } else {
      EXPECT_FALSE(Fired(frame));
    }
  }

  // Press and release may fall in different frames; the tap belongs to the press's frame.
  Press(r);
  EXPECT_FALSE(Fired(FrameLog()));
  Release(r);
  EXPECT_EQ("touched A 2", FrameLog().front());

  // A release with no press before it fires nothing.
  Release(l);
  EXPECT_FALSE(Fired(FrameLog()));

  // Between press and release the target went away.
  Press(l);
  FrameLog();
  left->enabled = false;
  Release(l);
  EXPECT_FALSE(Fired(FrameLog()));
}

TEST_F(EngineTest, TapFlagIsSetOnlyInTheFrameOfThePress) {
  Start();
  FrameLog();
  struct Step {
    bool press, release, tap;
  };
  const Step steps[] = {{true, false, true},   {false, false, false}, {false, true, false},
                        {false, false, false}, {true, true, true},    {false, false, false}};
  for (const Step& s : steps) {
    if (s.press) Press(kCentre);
    if (s.release) Release(kCentre);
    engine->Frame(kDt);
    EXPECT_EQ(s.tap, input.tap());
  }
}

TEST_F(EngineTest, ReloadBuildsANewSceneAndKeepsTheStore) {
  Start();
  FrameLog();
  EXPECT_EQ(1, builds);
  store.SetInt("kept", 5);
  Recorder* old = recA;
  // A step still pending in the old scene must never run.
  old->laterOnStart = false;
  engine->scene().scheduler().Invoke(old, "Later", 10);
  old->Reload();
  Log frame = FrameLog();
  EXPECT_EQ((Log{"update A"}), frame) << "the reload waits for the end of the frame";
  EXPECT_EQ(2, builds);
  // The new scene's own recorder (its address may well be the old one's, freed).
  EXPECT_EQ(2, recA->build);
  EXPECT_EQ(0u, engine->scene().scheduler().pending());
  EXPECT_EQ(5, store.GetInt("kept"));
  EXPECT_EQ(1, store.GetInt("reloads"));
  // The new scene starts afresh in the next frame.
  EXPECT_EQ((Log{"start A", "start Hidden", "start Child", "update A"}), FrameLog());
  for (int i = 0; i < 700; ++i) engine->Frame(kDt);
  for (const std::string& line : log) EXPECT_NE("later A", line);
}

TEST_F(EngineTest, UiStackClosesTheGapOfAHiddenChildByTheEndOfTheFrame) {
  Scene& scene = Start().scene();
  SceneObject* column = scene.CreateObject("Column");
  auto* stack = scene.Add<UIStack>(column);
  stack->top = 1000;
  stack->gap = 40;
  std::vector<UIElement*> rows;
  for (const char* name : {"First", "Second", "Third"}) {
    auto* ui = scene.Add<UIElement>(scene.CreateObject(name, column));
    ui->rect = {240, 0, 600, 150};
    ui->button = true;
    rows.push_back(ui);
  }
  // The third row's label moves with it.
  auto* label = scene.Add<UIElement>(scene.CreateObject("Label", rows[2]->gameObject()));
  label->rect = {260, 20, 560, 110};
  rows[1]->gameObject()->SetActive(false);
  engine->Frame(kDt);
  EXPECT_FLOAT_EQ(1000, rows[0]->rect.y);
  EXPECT_FLOAT_EQ(1190, rows[2]->rect.y) << "the hidden row leaves no hole";
  EXPECT_FLOAT_EQ(1210, label->rect.y);
  rows[1]->gameObject()->SetActive(true);
  engine->Frame(kDt);
  EXPECT_FLOAT_EQ(1190, rows[1]->rect.y);
  EXPECT_FLOAT_EQ(1380, rows[2]->rect.y);
  EXPECT_FLOAT_EQ(1400, label->rect.y);
  EXPECT_EQ(rows[2], Pick(scene, ReferenceToScreen(scene, {540, 1450})).ui)
      << "touches land where the row now stands";
}

TEST_F(EngineTest, DelayedStepsFallDueByFrameTime) {
  Start();
  FrameLog();
  engine->scene().scheduler().Invoke(recA, "Later", 0.5f);
  int frames = 0;
  Log frame;
  do {
    frame = FrameLog();
    ++frames;
  } while (frame.back() != "later A" && frames < 100);
  // 30 frames of 1/60 s make 0.5 s.
  EXPECT_EQ(30, frames);
}

}  // namespace
}  // namespace ts
