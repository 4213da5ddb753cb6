/*
 * Checks the path from scene JSON to a live scene. A SceneLoader gets a component registry and a
 * string table; LoadText or LoadFile parses and checks a document, and Build then creates a
 * separate scene from it on each call and runs the Awake steps. The behaviours defined here
 * declare their fields and steps to the loader, and some log their Awake in the global g_awakeLog,
 * which the SceneLoaderTest fixture clears before each test. One good document is compared value
 * by value, while the broken ones must raise a SceneLoadError that names the file, the place and
 * the mistake.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/EngineComponents.h"
#include "platform/SceneLoader.h"

namespace ts {
namespace {

// The error names what and where; checked as a part so a case need not repeat the text
// the JSON library adds after the position.
void ExpectMessage(const std::string& what, const std::string& want) {
  // Both texts are printed on failure, since the bare result of find would only show a position.
  EXPECT_NE(std::string::npos, what.find(want)) << "message: " << what << "\nwanted: " << want;
}

// Creation steps of every test behaviour, in the order they ran.
std::vector<std::string> g_awakeLog;

// A behaviour with a field of every kind the loader can set.
class Probe : public Behaviour {
 public:
  // The name a scene gives as "type" to get this behaviour, and the one that error messages put
  // before the field, as in Probe.count.
  static constexpr const char* kTypeName = "Probe";
  const char* TypeName() const override { return kTypeName; }
  static const StepDef kSteps[];
  // The length is written out because kSteps is declared without a bound and its size is unknown
  // at this point. It must match the table below: with too small a number, the last steps could
  // not be found by a binding.
  std::span<const StepDef> Steps() const override { return {kSteps, 3}; }
  // Ties each JSON key to a member. The member's type decides what the loader accepts: a list for
  // a vector, an object path for a SceneObject or component pointer, an asset name for a Material,
  // Picture or AudioClip.
  void Fields(FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("tint", tint);
    v.Field("area", area);
    v.Field("target", target);
    v.Field("targets", targets);
    v.Field("material", material);
    v.Field("picture", picture);
    v.Field("pictures", pictures);
    v.Field("clip", clip);
    v.Field("binding", binding);
    v.Field("view", view);
    v.Field("slots", slots);
    // Given in the scene as the path of an object, which must carry exactly one Probe. Pointing at
    // the behaviour's own type lets Awake look at another instance.
    v.Field("peer", peer);
    v.Field("numbers", numbers);
    v.Field("materials", materials);
    // kState marks the field as the component's own, so a scene that tries to set "seen" is
    // refused with an error.
    v.Field("seen", m_seen, kState);
  }
  // Records both when this step ran and what it could already see. Reading the peer's count here
  // shows whether the fields of a component later in the file were set before the first Awake.
  void Awake() override {
    g_awakeLog.push_back(gameObject()->Path());
    peerCountAtAwake = peer ? peer->count : -1;
  }
  // The three steps do nothing when called; they exist for their signatures. Between them they
  // cover a binding with no argument, one with a number and one with a boolean.
  void Plain() {}
  void Numbered(int) {}
  void Toggle(bool) {}

  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vector3 offset;
  Color tint;
  Rect area;
  SceneObject* target = nullptr;
  std::vector<SceneObject*> targets;
  Material* material = nullptr;
  Picture* picture = nullptr;
  std::vector<Picture*> pictures;
  AudioClip* clip = nullptr;
  Binding binding;
  Camera* view = nullptr;
  std::vector<UIElement*> slots;
  Probe* peer = nullptr;
  std::vector<int> numbers;
  std::vector<Material*> materials;
  // Three outcomes can be told apart: -2 means Awake has not run, -1 that it ran without a peer,
  // and any other value is the peer's count at that moment.
  int peerCountAtAwake = -2;

 private:
  int m_seen = 0;
};

// Numbered declares the range 0 to 9, so a binding with 10 or -1 is refused. Toggle gives no
// range, yet its bool parameter limits it to 0..1. Plain takes no argument, and a binding that
// supplies one is an error.
const StepDef Probe::kSteps[] = {
    Step("Plain", &Probe::Plain),
    Step("Numbered", &Probe::Numbered, 0, 9),
    Step("Toggle", &Probe::Toggle),
};

// Cannot work without its anchor and its count.
class Strict : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Strict";
  const char* TypeName() const override { return kTypeName; }
  // With kRequired, leaving out the key is an error, and so is null for the reference and the
  // binding. The member's default does not count as a value: a scene without "count" is refused
  // although count starts at 0.
  void Fields(FieldVisitor& v) override {
    v.Field("anchor", anchor, kRequired);
    v.Field("count", count, kRequired);
    v.Field("press", press, kRequired);
  }
  SceneObject* anchor = nullptr;
  int count = 0;
  Binding press;
};

// A second behaviour sharing a step name with Probe.
class Helper : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Helper";
  const char* TypeName() const override { return kTypeName; }
  static const StepDef kSteps[];
  // The length must follow the number of entries in the table below, as for Probe.
  std::span<const StepDef> Steps() const override { return {kSteps, 1}; }
  // The suffix keeps the two behaviours on one object apart in the log: "Managers/Pair" is the
  // Probe there and "Managers/Pair (Helper)" is this one.
  void Awake() override { g_awakeLog.push_back(gameObject()->Path() + " (Helper)"); }
  void Plain() {}
};

const StepDef Helper::kSteps[] = {Step("Plain", &Helper::Plain)};

// Fails in its creation step with an ordinary exception. A scene that uses it loads without
// complaint, because Awake first runs in Build.
class Fussy : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Fussy";
  const char* TypeName() const override { return kTypeName; }
  void Awake() override { throw std::logic_error("Fussy: gamemanager is not set"); }
};

// Builds the set of types a scene may name. A type that is not added here or by
// RegisterEngineComponents is refused as an unknown component type, so a new test behaviour needs
// its own line.
ComponentRegistry MakeRegistry() {
  ComponentRegistry r;
  RegisterEngineComponents(r);
  r.Add<Probe>();
  r.Add<Helper>();
  r.Add<Fussy>();
  r.Add<Strict>();
  return r;
}

// Holds the two keys that the good scene uses, one in a behaviour's label and one in a UI
// element's text. A scene text "@msg.hello" is looked up here without the "@".
const StringTable kStrings{{"msg.hello", "Hello there"}, {"msg.exit", "It will not open."}};

// Many references point forward: Game names Hall/Table, Views/Main and Managers/Other before they
// appear, and the material wood names the picture wand ahead of the picture list. They can be
// resolved only once the whole document is known. "@msg.hello" comes from the string table, while
// "@@home" is an escape that yields the plain text "@home". The tests count the four behaviours in
// here, so adding one changes the expected log and its totals.
constexpr const char* kGoodScene = R"({
  "scene": "ProbeScene",
  "ambient": [0.1, 0.2, 0.3],
  "materials": [{"name": "wood", "color": [0.5, 0.3, 0.1], "texture": "wand", "unlit": true,
                 "emission": [0.2, 0, 0, 0.5]},
                {"name": "plain"}],
  "pictures": [{"name": "wand", "file": "pictures/wand.svg"}, {"name": "none"}],
  "clips": [{"name": "unlock", "synth": "unlock"}],
  "objects": [
    {"name": "Managers", "children": [
      {"name": "Game", "components": [{"type": "Probe",
        "flag": true, "count": 7, "speed": 0.5, "label": "@msg.hello", "offset": [1, 2, 3],
        "tint": [0.1, 0.2, 0.3], "area": [10, 20, 30, 40], "target": "Hall/Table",
        "targets": ["Hall/Table", null, "Views/Main"], "material": "wood", "picture": "wand",
        "pictures": ["wand", "none", null], "clip": "unlock",
        "binding": {"object": "Managers/Other", "step": "Numbered", "arg": 3},
        "view": "Views/Main", "slots": ["UI/Slot1", "UI/Slot2"], "peer": "Managers/Other",
        "numbers": [3, -1, 4], "materials": ["plain", "wood"]}]},
      {"name": "Other", "components": [{"type": "Probe", "count": 42, "label": "@@home",
                                         "target": null, "material": null}]},
      {"name": "Pair", "components": [{"type": "Probe"}, {"type": "Helper"}]}
    ]},
    {"name": "Hall", "position": [0, 1, 2], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "children": [
      {"name": "Table", "active": false, "components": [
        {"type": "MeshRenderer", "mesh": "cylinder", "material": "wood"},
        {"type": "TouchArea", "enabled": false, "center": [0, 0.5, 0], "size": [2, 1, 1],
         "onTouch": {"object": "Managers/Game", "step": "Plain"}}]}
    ]},
    {"name": "Views", "children": [
      {"name": "Main", "components": [{"type": "Camera", "main": true, "fieldOfView": 50,
                                       "rect": [0, 0.1, 1, 0.8], "background": [0, 0, 1]}]}
    ]},
    {"name": "UI", "children": [
      {"name": "Slot1", "components": [{"type": "UIElement", "rect": [0, 0, 100, 120],
        "image": true, "picture": "none", "text": "@msg.exit", "align": "left", "button": true,
        "onClick": {"object": "Managers/Game", "step": "Numbered", "arg": 1}}]},
      {"name": "Slot2", "components": [{"type": "UIElement",
        "onClick": {"object": "Managers/Pair", "step": "Plain", "component": "Helper"}}]},
      {"name": "Slot3", "components": [{"type": "UIElement",
        "onClick": {"object": "Managers/Game", "step": "Toggle", "arg": true}}]}
    ]}
  ]
})";

class SceneLoaderTest : public ::testing::Test {
 protected:
  // The log is global and would otherwise still hold the entries of tests that ran earlier in the
  // same process.
  void SetUp() override { g_awakeLog.clear(); }

  // GoogleTest makes a new fixture object for each test, so a trace function or another change to
  // services does not carry over to the next one.
  ComponentRegistry registry = MakeRegistry();
  Services services;
};

// Another language while the game runs: every text that came from the table by its key is
// set from the new one (a component's own field and a UI element's alike), an escaped "@@"
// text and a plain one stay; a table that lacks one of the keys changes nothing at all, and
// later builds use the table set last.
TEST_F(SceneLoaderTest, RetextSetsEveryTableTextAgainOrNothing) {
  SceneLoader loader(registry, kStrings);
  loader.LoadText(kGoodScene, "good.json");
  std::unique_ptr<Scene> scene = loader.Build(services);
  auto* game = scene->Find("Game")->GetComponent<Probe>();
  auto* other = scene->Find("Other")->GetComponent<Probe>();
  auto* slot = scene->Find("Slot1")->GetComponent<UIElement>();

  // Has one of the two keys the scene uses. Retext must name the absent one and leave even the
  // label alone, although its key is present, so that a scene never shows two languages at once.
  const StringTable lacking{{"msg.hello", "Hallo"}};
  EXPECT_EQ(std::vector<std::string>{"msg.exit"}, Retext(*scene, lacking));
  EXPECT_EQ("Hello there", game->label);
  EXPECT_EQ("It will not open.", slot->text);

  const StringTable german{{"msg.hello", "Hallo"}, {"msg.exit", "Sie geht nicht auf."}};
  // An empty result means that no key was missing and the new texts are in place.
  EXPECT_TRUE(Retext(*scene, german).empty());
  EXPECT_EQ("Hallo", game->label);
  EXPECT_EQ("Sie geht nicht auf.", slot->text);
  EXPECT_EQ("@home", other->label);

  // Retext changed only the scene it was given. The loader has a table of its own, and the build
  // below picks up the new one without another LoadText, so texts are looked up at build time.
  loader.SetStrings(german);
  scene.reset();
  scene = loader.Build(services);
  EXPECT_EQ("Hallo", scene->Find("Game")->GetComponent<Probe>()->label);
}

TEST_F(SceneLoaderTest, BuildsEveryKindOfField) {
  SceneLoader loader(registry, kStrings);
  loader.LoadText(kGoodScene, "good.json");
  EXPECT_EQ("ProbeScene", loader.sceneName());
  EXPECT_TRUE(g_awakeLog.empty()) << "loading checks the file but creates nothing for real";

  std::vector<std::string> trace;
  // Installed before Build, so that an event raised while the scene is being created would be
  // caught. Table, which starts inactive, is the object that could cause one.
  services.trace = [&](const std::string& line) { trace.push_back(line); };
  std::unique_ptr<Scene> scene = loader.Build(services);
  // The streamed message is evaluated only if the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(trace.empty()) << "initial active flags are not events: " << trace.front();
  EXPECT_EQ("ProbeScene", scene->name());
  // Three numbers make a colour with alpha 1; a fourth in the file would replace it.
  EXPECT_EQ((Color{0.1f, 0.2f, 0.3f, 1}), scene->ambient);

  // Objects, depth first in file order, with their transforms and flags.
  std::vector<std::string> paths;
  // Collects the paths in the order the scene holds its objects. Each parent comes directly before
  // its children, so Hall/Table precedes Views.
  for (SceneObject* o : scene->Objects()) paths.push_back(o->Path());
  EXPECT_EQ((std::vector<std::string>{"Managers", "Managers/Game", "Managers/Other",
                                      "Managers/Pair", "Hall", "Hall/Table", "Views", "Views/Main",
                                      "UI", "UI/Slot1", "UI/Slot2", "UI/Slot3"}),
            paths);
  SceneObject* hall = scene->FindPath("Hall");
  SceneObject* table = scene->FindPath("Hall/Table");
  EXPECT_FLOAT_EQ(2, hall->localPosition.z);
  EXPECT_NEAR(90, hall->localEulerAngles().y, 1e-3);
  EXPECT_FLOAT_EQ(2, hall->localScale.x);
  // activeSelf is the object's own flag: the child is off while its parent stays on.
  EXPECT_FALSE(table->activeSelf());
  EXPECT_TRUE(hall->activeSelf());

  // Assets.
  Material* wood = scene->FindMaterial("wood");
  Picture* wand = scene->FindPicture("wand");
  Picture* none = scene->FindPicture("none");
  AudioClip* unlock = scene->FindClip("unlock");
  // Stops the test if a lookup failed, because the lines below dereference these pointers.
  ASSERT_TRUE(wood && wand && none && unlock);
  EXPECT_EQ((Color{0.5f, 0.3f, 0.1f, 1}), wood->color);
  EXPECT_EQ(wand, wood->texture);
  EXPECT_TRUE(wood->unlit);
  // The fourth number is kept as the alpha, here 0.5, in contrast to the default of 1 checked for
  // the plain material.
  EXPECT_EQ((Color{0.2f, 0, 0, 0.5f}), wood->emission);
  Material* plain = scene->FindMaterial("plain");
  // The material plain gives only a name, so this and the next three checks pin the defaults:
  // white, no texture, lit, and black emission.
  EXPECT_EQ((Color{1, 1, 1, 1}), plain->color);
  EXPECT_EQ(nullptr, plain->texture);
  EXPECT_FALSE(plain->unlit);
  EXPECT_EQ((Color{0, 0, 0, 1}), plain->emission);
  EXPECT_EQ("pictures/wand.svg", wand->file);
  EXPECT_EQ("unlock", unlock->synth);

  // Every kind of behaviour field.
  auto* game = scene->FindPath("Managers/Game")->GetComponent<Probe>();
  auto* other = scene->FindPath("Managers/Other")->GetComponent<Probe>();
  auto* camera = scene->FindPath("Views/Main")->GetComponent<Camera>();
  auto* slot1 = scene->FindPath("UI/Slot1")->GetComponent<UIElement>();
  auto* slot2 = scene->FindPath("UI/Slot2")->GetComponent<UIElement>();
  auto* slot3 = scene->FindPath("UI/Slot3")->GetComponent<UIElement>();
  // Guards the dereferences below, as a missing component would give a null pointer here.
  ASSERT_TRUE(game && other && camera && slot1 && slot2 && slot3);
  EXPECT_TRUE(game->flag);
  EXPECT_EQ(7, game->count);
  EXPECT_FLOAT_EQ(0.5f, game->speed);
  EXPECT_EQ("Hello there", game->label);
  EXPECT_FLOAT_EQ(3, game->offset.z);
  EXPECT_EQ((Color{0.1f, 0.2f, 0.3f, 1}), game->tint);
  EXPECT_EQ((Rect{10, 20, 30, 40}), game->area);
  EXPECT_EQ(table, game->target);
  // A null in the list keeps its place, so the positions in the vector match those in the file.
  EXPECT_EQ((std::vector<SceneObject*>{table, nullptr, camera->gameObject()}), game->targets);
  EXPECT_EQ(wood, game->material);
  EXPECT_EQ(wand, game->picture);
  EXPECT_EQ((std::vector<Picture*>{wand, none, nullptr}), game->pictures);
  EXPECT_EQ(unlock, game->clip);
  // The scene names an object, but the binding ends up holding the behaviour on it that has the
  // step.
  EXPECT_EQ(other, game->binding.target);
  EXPECT_EQ("Numbered", game->binding.StepName());
  EXPECT_EQ(3, game->binding.arg);
  EXPECT_EQ(camera, game->view);
  // Each path names an object, and the list receives the UIElement found on it.
  EXPECT_EQ((std::vector<UIElement*>{slot1, slot2}), game->slots);
  EXPECT_EQ(other, game->peer);
  EXPECT_EQ("@home", other->label);
  EXPECT_EQ(nullptr, other->target);

  // Engine components.
  auto* mesh = table->GetComponent<MeshRenderer>();
  auto* area = table->GetComponent<TouchArea>();
  EXPECT_EQ("cylinder", mesh->mesh);
  EXPECT_EQ(wood, mesh->material);
  EXPECT_FALSE(area->enabled);
  EXPECT_FLOAT_EQ(0.5f, area->center.y);
  EXPECT_FLOAT_EQ(2, area->size.x);
  // The touch area precedes no target here: Managers/Game was created earlier, and its only
  // behaviour, the Probe, has the step.
  EXPECT_EQ(game, area->onTouch.target);
  EXPECT_EQ("Plain", area->onTouch.StepName());
  EXPECT_TRUE(camera->main);
  EXPECT_FLOAT_EQ(50, camera->fieldOfView);
  EXPECT_EQ((Rect{0, 0.1f, 1, 0.8f}), camera->rect);
  EXPECT_EQ((Color{0, 0, 1, 1}), camera->background);
  EXPECT_EQ(camera, scene->mainCamera());
  EXPECT_EQ((Rect{0, 0, 100, 120}), slot1->rect);
  EXPECT_TRUE(slot1->image && slot1->button);
  EXPECT_EQ(none, slot1->picture);
  EXPECT_EQ("It will not open.", slot1->text);
  EXPECT_EQ("left", slot1->align);
  EXPECT_EQ(1, slot1->onClick.arg);
  // A boolean step takes true or false.
  EXPECT_EQ(game, slot3->onClick.target);
  // JSON true is stored as the integer 1, in the same arg member that holds numeric arguments.
  EXPECT_EQ(1, slot3->onClick.arg);
  EXPECT_EQ((std::vector<int>{3, -1, 4}), game->numbers);
  // The order is that of the field's own list, plain then wood, and not that of the materials
  // section, where wood comes first.
  EXPECT_EQ((std::vector<Material*>{scene->FindMaterial("plain"), wood}), game->materials);
  // "component" picks one of two behaviours that share a step name.
  EXPECT_EQ(scene->FindPath("Managers/Pair")->GetComponent<Helper>(), slot2->onClick.target);

  // Creation steps ran in scene order, after every field of every component was set: the
  // first behaviour already saw the second one's fields.
  EXPECT_EQ((std::vector<std::string>{"Managers/Game", "Managers/Other", "Managers/Pair",
                                      "Managers/Pair (Helper)"}),
            g_awakeLog);
  // Managers/Other stands after Game in the file, so 42 proves that its fields were set in time. A
  // 0 would mean its count was still at the default, and -1 that the peer was not yet resolved.
  EXPECT_EQ(42, game->peerCountAtAwake);
  // Start steps wait for the first frame.
  EXPECT_EQ(4u, scene->TakeUnstarted().size());
}

TEST_F(SceneLoaderTest, EachBuildIsAFreshSceneFromTheParsedFile) {
  // Both writes to this path use a temporary ofstream, which is destroyed at the end of its
  // statement. That closes the file, so its text is complete before the loader opens it.
  auto path = std::filesystem::temp_directory_path() / "ts_loader_rebuild.json";
  { std::ofstream(path) << kGoodScene; }
  SceneLoader loader(registry, kStrings);
  loader.LoadFile(path.string());
  // A reload must not read the disk again: a file broken after loading changes nothing.
  { std::ofstream(path) << "{ broken"; }
  // Builds from what LoadFile kept in memory. The file now holds invalid JSON, so reading it again
  // would throw here.
  std::unique_ptr<Scene> first = loader.Build(services);
  std::unique_ptr<Scene> second = loader.Build(services);
  std::filesystem::remove(path);

  ASSERT_NE(first.get(), second.get());
  // The scene has four behaviours that log their Awake, and two builds make 2 x 4 = 8 entries.
  EXPECT_EQ(8u, g_awakeLog.size()) << "each build runs every creation step";
  // Nothing is shared: objects, components and assets are the scene's own.
  Material* wood1 = first->FindMaterial("wood");
  Material* wood2 = second->FindMaterial("wood");
  ASSERT_NE(wood1, wood2);
  // Changing one scene's material must not show in the other, which would happen if the builds
  // shared their assets.
  wood1->color = {0, 1, 0, 1};
  EXPECT_EQ((Color{0.5f, 0.3f, 0.1f, 1}), wood2->color);
  auto* game1 = first->FindPath("Managers/Game")->GetComponent<Probe>();
  auto* game2 = second->FindPath("Managers/Game")->GetComponent<Probe>();
  // A reference resolves within its own scene. If the second build kept pointers from the first,
  // they would dangle once that scene is destroyed below.
  EXPECT_EQ(first->FindPath("Managers/Other"), game1->peer->gameObject());
  EXPECT_EQ(second->FindPath("Managers/Other"), game2->peer->gameObject());
  EXPECT_EQ(wood2, game2->material);
  first->FindPath("Hall/Table")->SetActive(true);
  EXPECT_FALSE(second->FindPath("Hall/Table")->activeSelf());
  // The first scene can go while the second lives on.
  first.reset();
  // Reads through a pointer of the second scene after the first is gone, which works only if the
  // peer belongs to the second.
  EXPECT_EQ(42, game2->peer->count);
}

// One mistake and the error it must cause. Either objects or document is set and the other is
// null; Document turns whichever is given into a full file.
struct BrokenCase {
  const char* name;
  const char* objects;   // appended after the "Game" object, or
  const char* document;  // the whole file
  const char* message;   // what the error says after "t.json: "
};

// Each case is a small scene around one mistake.
const BrokenCase kBroken[] = {
    {"syntax", nullptr,
     R"({"objects": [)"
     "\n"
     R"( {"name": "A",, }]})",
     "line 2, column 15: syntax error"},
    {"top level not an object", nullptr, "[1, 2]", "expected a JSON object at the top"},
    {"unknown top-level key", nullptr, R"({"object": []})", "unknown top-level key 'object'"},
    {"scene name not a string", nullptr, R"({"scene": 1})",
     "scene: expected a non-empty string, got 1"},
    {"bad ambient", nullptr, R"({"ambient": [1]})",
     "ambient: expected [r, g, b] or [r, g, b, a], got [1]"},
    {"objects not a list", nullptr, R"({"objects": {"name": "A"}})", "objects: expected a list"},
    {"duplicate key", nullptr,
     R"({"objects": [{"name": "A", "position": [0, 0, 0], "position": [1, 1, 1]}]})",
     "duplicate key 'position' near 'A'"},
    {"missing name", R"({"components": []})", nullptr, "objects[1]: missing name"},
    {"empty name", R"({"name": ""})", nullptr, "objects[1]: empty name"},
    {"name not a string", R"({"name": 3})", nullptr, "objects[1]: name: expected a string, got 3"},
    {"name with a slash", R"({"name": "A/B"})", nullptr, "objects[1]: name 'A/B' contains '/'"},
    {"child without a name", R"({"name": "A", "children": [{"name": "B"}, {}]})", nullptr,
     "object 'A', children[1]: missing name"},
    {"duplicate sibling", R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})", nullptr,
     "object 'A/B': two objects of this name under 'A'"},
    {"duplicate root", R"({"name": "Game"})", nullptr,
     "object 'Game': two objects of this name under the scene root"},
    {"unknown object key", R"({"name": "A", "postion": [0, 0, 0]})", nullptr,
     "object 'A': unknown key 'postion'"},
    {"bad position", R"({"name": "A", "position": [0, 0]})", nullptr,
     "object 'A', position: expected [x, y, z], got [0,0]"},
    {"bad active flag", R"({"name": "A", "active": 1})", nullptr,
     "object 'A', active: expected true or false, got 1"},
    {"children not a list", R"({"name": "A", "children": {"name": "B"}})", nullptr,
     "object 'A', children: expected a list"},
    {"unknown component type", R"({"name": "A", "components": [{"type": "TuchArea"}]})", nullptr,
     "object 'A', components[0]: unknown component type 'TuchArea'"},
    {"component without type", R"({"name": "A", "components": [{"size": [1, 1, 1]}]})", nullptr,
     "object 'A', components[0]: missing type"},
    {"unknown field", R"({"name": "A", "components": [{"type": "TouchArea", "onTuch": null}]})",
     nullptr, "object 'A', TouchArea.onTuch: no such field"},
    {"string for a float", R"({"name": "A", "components": [{"type": "Probe", "speed": "fast"}]})",
     nullptr, R"(object 'A', Probe.speed: expected a number, got "fast")"},
    {"two numbers for a vector",
     R"({"name": "A", "components": [{"type": "TouchArea", "size": [1, 2]}]})", nullptr,
     "object 'A', TouchArea.size: expected [x, y, z], got [1,2]"},
    {"fraction for an int", R"({"name": "A", "components": [{"type": "Probe", "count": 1.5}]})",
     nullptr, "object 'A', Probe.count: expected an integer, got 1.5"},
    {"five numbers for a colour",
     R"({"name": "A", "components": [{"type": "Probe", "tint": [1, 1, 1, 1, 1]}]})", nullptr,
     "object 'A', Probe.tint: expected [r, g, b] or [r, g, b, a], got [1,1,1,1,1]"},
    {"number for a bool", R"({"name": "A", "components": [{"type": "Probe", "flag": 0}]})", nullptr,
     "object 'A', Probe.flag: expected true or false, got 0"},
    {"number for a string", R"({"name": "A", "components": [{"type": "UIElement", "text": 5}]})",
     nullptr, "object 'A', UIElement.text: expected a string, got 5"},
    {"unresolved object path",
     R"({"name": "A", "components": [{"type": "Probe", "target": "Hall/Tabel"}]})", nullptr,
     "object 'A', Probe.target: no object 'Hall/Tabel'"},
    {"unresolved path in a list",
     R"({"name": "A", "components": [{"type": "Probe", "targets": ["Game", "Gmae"]}]})", nullptr,
     "object 'A', Probe.targets: no object 'Gmae'"},
    {"path where a list is needed",
     R"({"name": "A", "components": [{"type": "Probe", "targets": "Game"}]})", nullptr,
     R"(object 'A', Probe.targets: expected a list, got "Game")"},
    {"object without the component",
     R"({"name": "A", "components": [{"type": "Probe", "view": "Game"}]})", nullptr,
     "object 'A', Probe.view: no Camera on 'Game'"},
    {"object with two of the component",
     R"({"name": "A", "components": [{"type": "Camera"}, {"type": "Camera"},
                                     {"type": "Probe", "view": "A"}]})",
     nullptr, "object 'A', Probe.view: 2 Camera components on 'A'; a reference needs exactly one"},
    {"list entry without the component",
     R"({"name": "A", "components": [{"type": "Probe", "slots": ["Game"]}]})", nullptr,
     "object 'A', Probe.slots: no UIElement on 'Game'"},
    {"unknown material",
     R"({"name": "A", "components": [{"type": "MeshRenderer", "material": "wod"}]})", nullptr,
     "object 'A', MeshRenderer.material: no material 'wod'"},
    {"unknown picture in a list",
     R"({"name": "A", "components": [{"type": "Probe", "pictures": ["wand", "wnd"]}]})", nullptr,
     "object 'A', Probe.pictures: no picture 'wnd'"},
    {"unknown clip", R"({"name": "A", "components": [{"type": "Probe", "clip": "unlok"}]})",
     nullptr, "object 'A', Probe.clip: no clip 'unlok'"},
    {"unknown texture", nullptr, R"({"materials": [{"name": "m", "texture": "grain"}]})",
     "material 'm', texture: no picture 'grain'"},
    {"duplicate asset", nullptr, R"({"pictures": [{"name": "wand"}, {"name": "wand"}]})",
     "picture 'wand': two pictures of this name"},
    {"asset without a name", nullptr, R"({"clips": [{"synth": "unlock"}]})",
     "clips[0]: missing name"},
    {"unknown pattern", nullptr, R"({"materials": [{"name": "m", "pattern": "marble"}]})",
     "material 'm', pattern: unknown pattern 'marble' (plain, plaster, wood, stone, tiles, "
     "metal, water)"},
    {"pattern cells of no size", nullptr,
     R"({"materials": [{"name": "m", "pattern": "wood", "patternScale": 0}]})",
     "material 'm', patternScale: expected a size above 0, got 0"},
    {"pattern stronger than full", nullptr,
     R"({"materials": [{"name": "m", "pattern": "wood", "patternStrength": 1.5}]})",
     "material 'm', patternStrength: expected 0 to 1, got 1.5"},
    {"unknown asset key", nullptr, R"({"materials": [{"name": "m", "colour": [1, 1, 1]}]})",
     "material 'm': unknown key 'colour'"},
    {"binding to a missing step",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "TouchTabel"}}]})",
     nullptr, "object 'A', TouchArea.onTouch: no step 'TouchTabel' on Probe at 'Game'"},
    {"binding to an object without behaviours",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "A", "step": "Plain"}}]})",
     nullptr, "object 'A', TouchArea.onTouch: no behaviour at 'A'"},
    {"binding to a missing object",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Gmae", "step": "Plain"}}]})",
     nullptr, "object 'A', TouchArea.onTouch: no object 'Gmae'"},
    {"binding without a step",
     R"({"name": "A", "components": [{"type": "TouchArea", "onTouch": {"object": "Game"}}]})",
     nullptr, R"(object 'A', TouchArea.onTouch: the binding has no "step")"},
    {"binding with an unknown key",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Plain", "args": 1}}]})",
     nullptr, "object 'A', TouchArea.onTouch: unknown key 'args' in the binding"},
    {"ambiguous binding",
     R"({"name": "A", "components": [{"type": "Probe"}, {"type": "Helper"},
         {"type": "UIElement", "onClick": {"object": "A", "step": "Plain"}}]})",
     nullptr,
     R"(object 'A', UIElement.onClick: step 'Plain' is on both Probe and Helper at 'A'; name one with "component")"},
    {"binding naming a missing behaviour",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Plain", "component": "Helper"}}]})",
     nullptr, "object 'A', TouchArea.onTouch: no Helper at 'Game'"},
    {"binding without the argument its step needs",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Numbered"}}]})",
     nullptr,
     R"(object 'A', TouchArea.onTouch: Probe.Numbered needs an argument in 0..9; give "arg")"},
    {"binding with an argument above its step's range",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Numbered", "arg": 10}}]})",
     nullptr, "object 'A', TouchArea.onTouch: Probe.Numbered: argument 10 is outside 0..9"},
    {"binding with an argument below its step's range",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Numbered", "arg": -1}}]})",
     nullptr, "object 'A', TouchArea.onTouch: Probe.Numbered: argument -1 is outside 0..9"},
    {"binding a boolean step to a number other than 0 or 1",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Toggle", "arg": 2}}]})",
     nullptr, "object 'A', TouchArea.onTouch: Probe.Toggle: argument 2 is outside 0..1"},
    {"binding with a fraction for its argument",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Numbered", "arg": 1.5}}]})",
     nullptr, "object 'A', TouchArea.onTouch: expected an integer, got 1.5"},
    {"required field missing",
     R"({"name": "A", "components": [{"type": "Strict", "count": 1,
         "press": {"object": "Game", "step": "Plain"}}]})",
     nullptr, "object 'A', Strict.anchor: required field is not set"},
    {"required reference null",
     R"({"name": "A", "components": [{"type": "Strict", "anchor": null, "count": 1,
         "press": {"object": "Game", "step": "Plain"}}]})",
     nullptr, "object 'A', Strict.anchor: required field is not set (null)"},
    {"required number missing",
     R"({"name": "A", "components": [{"type": "Strict", "anchor": "Game",
         "press": {"object": "Game", "step": "Plain"}}]})",
     nullptr, "object 'A', Strict.count: required field is not set"},
    {"required binding null",
     R"({"name": "A", "components": [{"type": "Strict", "anchor": "Game", "count": 1,
         "press": null}]})",
     nullptr, "object 'A', Strict.press: required field is not set"},
    {"state field set by the scene",
     R"({"name": "A", "components": [{"type": "Probe", "seen": 3}]})", nullptr,
     "object 'A', Probe.seen: the component's own state; a scene cannot set it"},
    {"text where numbers are needed",
     R"({"name": "A", "components": [{"type": "Probe", "numbers": [1, "two"]}]})", nullptr,
     R"(object 'A', Probe.numbers: expected an integer, got "two")"},
    {"binding with an argument its step does not take",
     R"({"name": "A", "components": [{"type": "TouchArea",
         "onTouch": {"object": "Game", "step": "Plain", "arg": 2}}]})",
     nullptr, "object 'A', TouchArea.onTouch: Probe.Plain takes no argument"},
    {"text key missing from the string table",
     R"({"name": "A", "components": [{"type": "UIElement", "text": "@msg.nothing"}]})", nullptr,
     "object 'A', UIElement.text: no text for '@msg.nothing' in the string table"},
};

// Returns a whole document as it is, or wraps the given objects in a small scene. That scene has
// the picture wand and, as its first object, a Game with a Probe for references and bindings to
// point at. Being first, Game takes index 0, which is why messages about the added object say
// objects[1].
std::string Document(const BrokenCase& c) {
  if (c.document) return c.document;
  return std::string(R"({"pictures": [{"name": "wand"}], "objects": [)"
                     R"({"name": "Game", "components": [{"type": "Probe"}]}, )") +
         c.objects + "]}";
}

// Every mistake must already be caught by LoadText; Build is not called. That covers references,
// bindings and text keys as well as syntax, so a scene that loads has had these checked before
// anything is created from it.
TEST_F(SceneLoaderTest, RefusesBrokenScenesNamingWhatAndWhere) {
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    // A new loader for each case, so that nothing from a refused document can affect the next.
    SceneLoader loader(registry, kStrings);
    try {
      loader.LoadText(Document(c), "t.json");
      // Reached only if the broken scene was accepted. It records a failure without ending the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
      ExpectMessage(e.what(), std::string("t.json: ") + c.message);
    }
  }
}

TEST_F(SceneLoaderTest, TheFixtureItselfLoads) {
  // The broken cases differ from a good scene only by their mistake.
  SceneLoader loader(registry, kStrings);
  // Uses the same surrounding scene and the same kind of binding as the broken cases, with an
  // argument inside 0..9. The null document makes Document take its wrapping branch, and the
  // message stays empty because no error is expected.
  BrokenCase fine{"fine", R"({"name": "A", "components": [{"type": "TouchArea",
      "onTouch": {"object": "Game", "step": "Numbered", "arg": 2}}]})",
                  nullptr, ""};
  EXPECT_NO_THROW(loader.LoadText(Document(fine), "t.json"));
}

// Two limits are checked here: how deep the parser will go, and how much of a refused value an
// error message repeats.
TEST_F(SceneLoaderTest, DeepNestingIsRefusedWithItsPlaceAndDeepValuesAreShownShort) {
  const std::string deep(50000, '[');
  struct Case {
    const char* name;
    std::string text;
    std::string message;
  };
  // In the first case 12 characters precede the brackets, so column 268 is the 256th bracket (12 +
  // 256). The second nests 250 brackets in one object, which the parser accepts; the scene name
  // check then refuses the value, and the message shows its first 45 characters and "...".
  const Case kCases[] = {
      {"a scene nested far too deeply", "{\"objects\": " + deep + std::string(50000, ']') + "}",
       "t.json: line 1, column 268: nested too deeply"},
      {"a deep value the message shows",
       "{\"scene\": " + std::string(250, '[') + std::string(250, ']') + "}",
       "t.json: scene: expected a non-empty string, got " + std::string(45, '[') + "..."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SceneLoader loader(registry, kStrings);
    try {
      loader.LoadText(c.text, "t.json");
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
      // The whole message is compared, not a part as in ExpectMessage, so that text added after
      // the position or a longer excerpt would fail the test.
      EXPECT_EQ(c.message, e.what());
    }
  }
  try {
    ParseStringTable("{\"msg.a\":\n" + deep, "en.json");
    ADD_FAILURE() << "read";
  } catch (const SceneLoadError& e) {
    EXPECT_STREQ("en.json: line 2, column 256: nested too deeply", e.what());
  }
}

TEST_F(SceneLoaderTest, CreationStepFailureNamesTheBehaviour) {
  SceneLoader loader(registry, kStrings);
  // Stands outside the try block, because loading this scene has to succeed; an exception here
  // would fail the test.
  loader.LoadText(R"({"objects": [{"name": "F", "components": [{"type": "Fussy"}]}]})", "t.json");
  try {
    loader.Build(services);
    ADD_FAILURE() << "built";
  } catch (const SceneLoadError& e) {
    // The loader puts the file, the object and the step in front and keeps the exception's own
    // text. That text begins with "Fussy: " itself, hence the name appears twice.
    EXPECT_STREQ("t.json: object 'F', Fussy.Awake: Fussy: gamemanager is not set", e.what());
  }
}

TEST_F(SceneLoaderTest, SceneNameDefaultsToTheFileName) {
  SceneLoader loader(registry, kStrings);
  // The document has no "scene" key. When there is one it wins, as with ProbeScene loaded under
  // the name good.json.
  loader.LoadText(R"({"objects": []})", "content/Hall.json");
  EXPECT_EQ("Hall", loader.sceneName());
  EXPECT_TRUE(loader.Build(services)->Objects().empty());
  // The stem as std::filesystem gives it, for the names a file may have.
  for (const char* file : {"Hall", "a/b/Hall.json", "Hall.tar.json", ".hidden", "a/.hidden",
                           "..", "a/..", "a.", "dir.d/Hall", "/Hall.json"}) {
    SceneLoader named(registry, kStrings);
    named.LoadText(R"({"objects": []})", file);
    // Takes the standard library's answer as the expected one. For example, "Hall.tar.json" loses
    // only its last extension and gives "Hall.tar", ".hidden" stays whole because a leading dot
    // starts no extension, and "a." gives "a".
    EXPECT_EQ(std::filesystem::path(file).stem().string(), named.sceneName()) << file;
  }
}

// For tests that need real files: Write creates them in the temporary directory and remembers
// them, and TearDown deletes them.
class FileTest : public ::testing::Test {
 protected:
  // Returns the full path, which the loaders take and repeat in their errors. Within a test each
  // name should be used once, as a second write replaces the first file's text.
  std::string Write(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("ts_loader_" + name);
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(path) << text;
    m_paths.push_back(path);
    return path.string();
  }
  // GoogleTest also calls this after a failed assertion, so the files go away in that case too.
  void TearDown() override {
    for (auto& p : m_paths) std::filesystem::remove(p);
  }
  std::vector<std::filesystem::path> m_paths;
};

TEST_F(FileTest, StringTableReadsAFlatObject) {
  StringTable t = LoadStringTable(Write("en.json", R"({"msg.a": "A", "msg.b": "Bee \u00e9"})"));
  EXPECT_EQ((StringTable{{"msg.a", "A"}, {"msg.b", "Bee \xc3\xa9"}}), t);
}

TEST_F(FileTest, BrokenFilesAreRefusedByName) {
  struct Case {
    std::string path;
    const char* message;
  };
  // No Write call creates this file, so opening it has to fail. The path serves both for the
  // string table and for the scene file below.
  const std::string missing = (std::filesystem::temp_directory_path() / "ts_no_such.json").string();
  const Case strings[] = {
      {Write("nested.json", R"({"msg.a": {"ja": "x"}})"), "key 'msg.a': expected a string"},
      {Write("list.json", R"(["a"])"), "expected a JSON object"},
      {Write("syntax.json", "{\"msg.a\": \"A\"\n\"msg.b\": 1}"), "line 2, column 7: syntax error"},
      {Write("twice.json", R"({"msg.a": "A", "msg.a": "B"})"), "duplicate key 'msg.a'"},
      {missing, "cannot open the string table"},
  };
  for (const Case& c : strings) {
    SCOPED_TRACE(c.path);
    try {
      LoadStringTable(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
      // The expected text starts with the path the test passed in, so an error can be traced to
      // its file.
      ExpectMessage(e.what(), c.path + ": " + c.message);
    }
  }

  ComponentRegistry registry = MakeRegistry();
  // The string table may be empty, since neither file below gets as far as looking up a text.
  SceneLoader loader(registry, {});
  try {
    loader.LoadFile(missing);
    ADD_FAILURE() << "loaded";
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(missing + ": cannot open the scene file", e.what());
  }
  std::string broken = Write("scene.json", R"({"objects": [{"name": "A", "rotation": 90}]})");
  try {
    // Reuses the loader whose last LoadFile failed; that failure must not keep it from reading the
    // next file and reporting that file's own mistake.
    loader.LoadFile(broken);
    ADD_FAILURE() << "loaded";
  } catch (const SceneLoadError& e) {
    EXPECT_EQ(broken + ": object 'A', rotation: expected [x, y, z], got 90", e.what());
  }
}

}  // namespace
}  // namespace ts
