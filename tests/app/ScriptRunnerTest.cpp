/*
 * Plays short text scripts through ScriptRunner against a scene built in memory, and checks the
 * exit code, the error text and what the scene's Counter recorded. BuildFixture sets out buttons
 * and touch areas, some reachable and some not, whose touches and clicks are bound to the
 * Counter's steps. FixtureHost owns the store, the input and the engine, and is what the runner
 * drives. The later tests use the same host for scripted adverts, for counting the frames of a tap
 * and for scripts on disk that include one another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/ScriptRunner.h"
#include "platform/Adverts.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"

namespace ts {
namespace {

// Keeps what the taps did where a script can read it back: both steps raise hits, and only HitWith
// changes last, so last still at -1 shows that just Hit was run. The other fields give scripts a
// float, a boolean, an object and two lists to name.
class Counter : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Counter";
  const char* TypeName() const override { return kTypeName; }
  static const ts::StepDef kSteps[];
  // The size is written out because kSteps has no known length yet at this point; a step added to
  // the table below needs this 2 raised as well.
  std::span<const ts::StepDef> Steps() const override { return {kSteps, 2}; }
  // The names given here are the ones scripts write after the component, as in Counter.marks[1].
  void Fields(FieldVisitor& v) override {
    v.Field("hits", hits);
    v.Field("last", last);
    v.Field("ratio", ratio);
    v.Field("ready", ready);
    v.Field("target", target);
    v.Field("targets", targets);
    v.Field("marks", marks);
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
  // Two different values, so that an index picks a value that can be told from its neighbour;
  // marks[2] is the first index out of range.
  std::vector<int> marks{4, 5};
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

  // Binds each button to Hit at first. Covered and Hidden are bound anew below, which leaves
  // Button as the one object that @Counter.Hit finds.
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
  // Everything bound to HitWith(2) is out of reach, each for another reason.
  const Binding two = BindStep(*counter, "HitWith", 2);
  button("Covered", {0, 1800, 200, 100})->GetComponent<UIElement>()->onClick = two;
  SceneObject* hidden = button("Hidden", {300, 0, 200, 100});
  hidden->GetComponent<UIElement>()->onClick = two;
  hidden->SetActive(false);
  // Takes the place of the Hit bound above, so that Behind is among the five objects the script
  // "tap @Counter.HitWith(2)" must list with their reasons.
  behind->GetComponent<TouchArea>()->onTouch = two;
  SceneObject* off = scene->CreateObject("Off");
  off->localPosition = {-1.5f, 0, 5};
  auto* offArea = scene->Add<TouchArea>(off);
  offArea->onTouch = two;
  // The object itself stays active; only its touch area is off, which the runner reports as
  // disabled and not as inactive.
  offArea->enabled = false;
  // A shelf above the box, turned, and a smaller box right behind it.
  SceneObject* shelf = scene->CreateObject("Shelf");
  shelf->localPosition = {0, 1.5f, 5};
  // Gives the pose checks a yaw to read: 390 passes as the same angle as 30, while 30.02 is off by
  // more than the 0.01 degrees allowed.
  shelf->SetLocalEulerAngles({0, 30, 0});
  scene->Add<TouchArea>(shelf)->onTouch = BindStep(*counter, "HitWith", 9);
  SceneObject* shelfBack = scene->CreateObject("ShelfBack");
  // Seen from the view at the origin, 2.4 / 8 and 1.5 / 5 are both 0.3, so this box is on the same
  // line of sight as Shelf. Being smaller and further away, it shows no edge past it; moving
  // either one can bring it into reach.
  shelfBack->localPosition = {0, 2.4f, 8};
  shelfBack->localScale = {0.6f, 0.6f, 0.6f};
  scene->Add<TouchArea>(shelfBack)->onTouch = two;
  // Hides the middle of the box: a tap must find the part of it that shows.
  SceneObject* patch = scene->CreateObject("Patch");
  auto* p = scene->Add<UIElement>(patch);
  // Centred on 540, 960, the middle of a 1080 x 1920 screen, where a box straight ahead of the
  // view appears.
  p->rect = {500, 920, 80, 80};
  p->image = true;
  SceneObject* cover = scene->CreateObject("Cover");
  auto* c = scene->Add<UIElement>(cover);
  // Spans y 1700 to 1920, and so all of Covered's 1800 to 1900. It has no button, so "tapat 100
  // 1800" succeeds but adds no hit.
  c->rect = {0, 1700, 1080, 220};
  c->image = true;

  // Set last, since the paths can be looked up only once the objects exist. Hidden is included on
  // purpose: targets[1] is a target that is found but inactive.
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
  // Looked up on each call, because a reload builds a new Counter; a reference kept from before it
  // must not be used.
  Counter& counter() { return *engine.scene().ComponentsOf<Counter>().front(); }

  MemoryStore store;
  Input input;
  // Members are initialised in the order they are declared: the store and the input come first so
  // that their addresses can go in here, and the engine comes last because its constructor takes
  // the filled services.
  Services services = [this] {
    Services s;
    s.store = &store;
    s.input = &input;
    return s;
  }();
  Engine engine;
};

// Shared by the command table and the advert failures; the latter do not check hits.
struct Case {
  const char* script;
  int exitCode;
  const char* message;  // expected part of the error output ("" for none)
  int hits;
};

TEST(ScriptRunner, CommandsAndTheirFailures) {
  // Exit code 1 stands for a well-formed command that failed, 2 for one the runner cannot make
  // sense of. A bound target without an argument matches every argument: @Counter.HitWith finds
  // Box (7) and Shelf (9) both reachable and refuses to choose, while @Counter.HitWith(7) finds
  // Box alone.
  const Case cases[] = {
      {"tap Button\n", 0, "", 1},
      {"tap Box\nexpect field Counter.last 7\n", 0, "", 1},
      {"tap Counter.target\ntap Counter.targets[0]\n", 0, "", 2},
      {"\f\n\v \f\ntap Button\n", 0, "", 1},  // blank lines of other whitespace
      {"# a comment\n\ntap Hidden\n", 1,
       "script.txt:3: tap Hidden ('Hidden'): not reachable, it is inactive", 0},
      {"tap Covered\n", 1, "covered by UI element 'Cover'", 0},
      {"tap Behind\n", 1, "off-screen", 0},
      {"tap Nobody\n", 1, "no object named 'Nobody'", 0},
      {"tap Counter.targets[5]\n", 1, "index out of range", 0},
      {"tapat 100 50\ntapat 100 1800\n", 0, "", 1},
      {"wait 1\nexpect field Counter.hits 0\nexpect field Counter.ratio 0.25\n"
       "expect field Counter.ready true\n",
       0, "", 0},
      {"expect field Counter.hits 3\n", 1, "expected Counter.hits = 3, found 0", 0},
      {"expect field Counter.target 3\n", 1, "not an integer, boolean or float field", 0},
      {"store int Lives 3\nexpect int Lives 3\nstore float Yaw 90\nexpect float Yaw 90.00001\n", 0,
       "", 0},
      {"expect int Lives 0\n", 1, "found no key", 0},
      {"store int Lives 3\nstore clear\nexpect nokey Lives\n", 0, "", 0},
      {"store float Yaw 90\nexpect float Yaw 91\n", 1,
       "script.txt:2: expected float \"Yaw\" = 91, found 90", 0},
      {"expect active Button\nexpect inactive Hidden\nexpect active Counter.targets[1]\n", 1,
       "script.txt:3: expected Counter.targets[1] active, found inactive", 0},
      {"jump 3\n", 2, "script.txt:1: unknown command 'jump'", 0},
      {"wait soon\n", 2, "not a duration", 0},
      {"tap\n", 2, "expected: tap TARGET", 0},
      {"expect colour Button red\n", 2, "unknown expectation", 0},
      {"key Hyper\n", 2, "unknown key", 0},
      // Bound targets: the one reachable of several, the only one, none, or two at once.
      {"tap @Counter.Hit\nexpect field Counter.last -1\n", 0, "", 1},
      {"tap @Counter.HitWith(7)\nexpect field Counter.last 7\n", 0, "", 1},
      {"expect active @Counter.Hit\nexpect inactive @Counter.HitWith(2)\n", 0, "", 0},
      {"tap @Counter.HitWith(2)\n", 1,
       "script.txt:1: @Counter.HitWith(2): none of the 5 bound objects is reachable:\n"
       "  'Behind': off-screen in view 'View'\n"
       "  'Covered': covered by UI element 'Cover'\n"
       "  'Hidden': inactive\n"
       "  'Off': disabled (its touch area is switched off)\n"
       "  'ShelfBack': behind the touch area of 'Shelf'\n",
       0},
      {"expect active @Counter.HitWith(2)\n", 1, "'Off': disabled", 0},
      {"tap @Counter.HitWith\n", 1, "2 bound objects are reachable, need one: 'Box', 'Shelf'", 0},
      {"expect inactive @Counter.HitWith(9)\n", 1,
       "expected @Counter.HitWith(9) inactive, found reachable: 'Shelf'", 0},
      {"tap @Counter.Miss\n", 1, "@Counter.Miss: nothing is bound to that step", 0},
      {"expect inactive @Counter.Miss\n", 1, "@Counter.Miss: nothing is bound to that step", 0},
      {"tap @Counter.HitWith(two)\n", 2, "bad argument", 0},
      {"tap @Hit\n", 2, "expected @Component.Step", 0},
      // Poses: world position to 1e-3, yaw to 0.01 degrees on the circle.
      {"expect pose Box 0 0 5 0\nexpect pose Shelf 0 1.5 5.0009 390\n"
       "expect pose Counter.targets[0] 0 0 5\n",
       0, "", 0},
      {"expect pose Box 0 0 5.002\n", 1, "expected Box at 0 0 5.002, found 0 0 5", 0},
      {"expect pose Shelf 0 1.5 5 30.02\n", 1, "found 0 1.5 5 yaw 30", 0},
      {"expect pose Box 0 0\n", 2, "expect pose TARGET X Y Z [YAW]", 0},
      // Indexes into fields.
      {"expect field Counter.marks[0] 4\nexpect field Counter.marks[1] 5\n", 0, "", 0},
      {"expect field Counter.marks[1] 4\n", 1, "expected Counter.marks[1] = 4, found 5", 0},
      {"expect field Counter.marks[2] 5\n", 1, "Counter.marks[2]: index out of range (size 2)", 0},
      {"expect field Counter.marks 5\n", 1, "not an integer, boolean or float field", 0},
      {"expect field Counter.hits[0] 1\n", 1, "Counter.hits[0]: is not a list", 0},
      {"expect active Counter.targets[-1]\n", 2, "bad index", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // A new host for each case, so hits start at 0 and no stored key is carried over: "expect int
    // Lives 0" must find no key although the case before it stored one.
    FixtureHost host;
    std::ostringstream out, err;
    ScriptRunner runner("script.txt", host, out, err);
    EXPECT_EQ(runner.RunText(c.script), c.exitCode) << err.str();
    // An empty message is found in any text, so those cases rest on the exit code and the hits.
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(host.counter().hits, c.hits);
  }
}

// The advert commands drive the host's scripted adverts: an interstitial loads only when
// the script says so, loses its load when it fails, and closes only once it is shown.
TEST(ScriptRunner, AdvertCommandsDriveTheScriptedInterstitial) {
  struct AdvertHost : FixtureHost {
    // The base class, engine included, is built before ads, so the adverts are put into the
    // engine's services only here, once they exist.
    AdvertHost() { engine.services().adverts = &ads; }
    FakeAdverts* ScriptedAdverts() override { return &ads; }
    FakeAdverts ads;
  };
  AdvertHost host;
  // Keeps the Load below from succeeding by itself: the ad is still not loaded after a frame, and
  // becomes so only by "advert load".
  host.ads.loadsSucceed = false;
  std::unique_ptr<Interstitial> ad = host.ads.CreateInterstitial("unit");
  ad->Load(AdRequest{});
  int closed = 0;
  ad->onClosed = [&] { ++closed; };
  std::ostringstream out, err;
  ScriptRunner runner("script.txt", host, out, err);

  ASSERT_EQ(runner.RunText("frames 1\n"), 0);
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_EQ(runner.RunText("advert load\n"), 0) << err.str();
  EXPECT_TRUE(ad->IsLoaded());
  ASSERT_EQ(runner.RunText("advert fail\n"), 0);
  EXPECT_FALSE(ad->IsLoaded());
  ASSERT_EQ(runner.RunText("advert load\n"), 0);
  // Called on the ad directly, as the advert commands only load, fail and close. The load just
  // before is needed because "advert fail" dropped the earlier one.
  ad->Show();
  ASSERT_EQ(runner.RunText("advert close\n"), 0) << err.str();
  EXPECT_EQ(closed, 1);

  // Runs on the same host after the ad was closed, which is why "advert close" now finds none
  // shown.
  const Case failures[] = {
      {"advert close\n", 1, "script.txt:1: advert close: no interstitial is shown", 0},
      {"advert open\n", 2, "expected: advert load|fail|close", 0},
      {"advert\n", 2, "expected: advert load|fail|close", 0},
  };
  for (const Case& c : failures) {
    std::ostringstream e;
    ScriptRunner r("script.txt", host, out, e);
    EXPECT_EQ(r.RunText(c.script), c.exitCode) << c.script;
    EXPECT_NE(e.str().find(c.message), std::string::npos) << e.str();
  }
  // A host that does not override ScriptedAdverts: the command is refused with 2, not counted as a
  // failed one.
  FixtureHost window;
  std::ostringstream e;
  EXPECT_EQ(ScriptRunner("script.txt", window, out, e).RunText("advert load\n"), 2);
  EXPECT_NE(e.str().find("this host's adverts are not scripted"), std::string::npos) << e.str();
}

TEST(ScriptRunner, TapIsAClickAcrossTwoFramesAndReloadRebuilds) {
  FixtureHost host;
  std::ostringstream out, err;
  ScriptRunner runner("script.txt", host, out, err);
  long before = host.engine.frameCount();
  ASSERT_EQ(runner.RunText("tap Button\n"), 0) << err.str();
  // One frame for the press and one for the release.
  EXPECT_EQ(host.engine.frameCount() - before, 2);
  // The tap above left hits at 1, so 0 after the reload shows a new Counter, while Kept lives on
  // in the host's store.
  ASSERT_EQ(runner.RunText("store int Kept 1\nreload\nexpect field Counter.hits 0\n"
                           "expect int Kept 1\n"),
            0)
      << err.str();
}

// Scripts on disk, for includes: each case writes its files into a fresh folder and
// plays main.txt from there.
struct IncludeCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // path, text
  int exitCode;
  std::vector<const char*> messages;  // each must appear in the error output
  int hits;
};

TEST(ScriptRunner, IncludePlaysOtherScriptsAndNamesWhereItFails) {
  const IncludeCase cases[] = {
      {"nested, relative to each including script",
       {{"main.txt", "include lib/a.txt\nexpect field Counter.hits 2\n"},
        {"lib/a.txt", "tap Button\ninclude b.txt\n"},
        {"lib/b.txt", "# the same folder as a.txt\ntap Button\n"}},
       0,
       {},
       2},
      {"a failure inside names the file, its line and each include",
       {{"main.txt", "\ninclude lib/a.txt\ntap Button\n"},
        {"lib/a.txt", "include b.txt\n"},
        {"lib/b.txt", "tap Button\nexpect field Counter.hits 5\n"}},
       1,
       {"lib/b.txt:2: expected Counter.hits = 5, found 1\n",
        "  included from DIR/lib/a.txt:1\n  included from DIR/main.txt:2\n"},
       1},
      {"a missing file",
       {{"main.txt", "tap Button\ninclude lib/nope.txt\ntap Button\n"}},
       2,
       {"DIR/main.txt:2: cannot read the included file DIR/lib/nope.txt"},
       1},
      {"a folder, not a script",
       {{"main.txt", "include lib\ntap Button\n"}, {"lib/a.txt", "tap Button\n"}},
       2,
       {"DIR/main.txt:1: cannot read the included file DIR/lib\n"},
       0},
      {"a device", {{"main.txt", "include /dev/zero\n"}}, 2,
       {"DIR/main.txt:1: cannot read the included file /dev/zero\n"}, 0},
      {"a loop",
       {{"main.txt", "include a.txt\n"},
        {"a.txt", "include lib/b.txt\n"},
        {"lib/b.txt", "tap Button\ninclude ../a.txt\n"}},
       2,
       {"DIR/lib/b.txt:2: include loop: DIR/a.txt is already being played"},
       1},
      {"a script including itself",
       {{"main.txt", "include main.txt\n"}},
       2,
       {"DIR/main.txt:1: include loop"},
       0},
      {"no file named", {{"main.txt", "include\n"}}, 2, {"expected: include FILE"}, 0},
  };
  for (const IncludeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "ts_include";
    // Emptied for each case, so that a script left by an earlier one cannot be picked up by an
    // include.
    std::filesystem::remove_all(dir);
    for (const auto& [path, text] : c.files) {
      std::filesystem::create_directories((dir / path).parent_path());
      // The stream is a temporary, closed at the end of the statement, so the text is written out
      // before the runner reads it.
      std::ofstream(dir / path) << text;
    }
    FixtureHost host;
    std::ostringstream out, err;
    ScriptRunner runner((dir / "main.txt").string(), host, out, err);
    // Run reads the file named in the constructor, whereas RunText takes the script itself and
    // uses that name for its messages.
    EXPECT_EQ(runner.Run(), c.exitCode) << err.str();
    std::string errors = err.str();
    for (const char* m : c.messages) {
      std::string want = m;
      // Puts the real folder in for DIR, one per pass, since a message may hold several, as the
      // list of includes does.
      for (size_t at; (at = want.find("DIR")) != std::string::npos;)
        want.replace(at, 3, dir.string());
      EXPECT_NE(errors.find(want), std::string::npos) << errors;
    }
    // With no messages the loop above checks nothing, so a case that succeeds must also leave the
    // error output empty.
    if (c.messages.empty()) {
      EXPECT_EQ(errors, "");
    }
    // Shows how far the play got: with the missing file, the tap before the include counts and the
    // one after it does not.
    EXPECT_EQ(host.counter().hits, c.hits);
  }
}

}  // namespace
}  // namespace ts
