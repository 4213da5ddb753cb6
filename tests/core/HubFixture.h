#pragma once

// A small GameScene built in code: GameManager with every view, control, panel and room
// object it holds, MagicManager with its markers and texts, and OpeningManager on the
// title panel. Every object is named after the field that refers to it, and the fields
// are wired through each component's own field list, so a field missing from `Fields`
// shows up as an unset reference. Time advances only through `Frames` and `Seconds`.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DoorManager.h"
#include "core/GameManager.h"
#include "frontend/OpeningManager.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "inventory/WarpManager.h"
#include "inventory/BookManager.h"
#include "mechanisms/BlockManager.h"
#include "mechanisms/BlueBoxManager.h"
#include "frontend/EndingManager.h"
#include "frontend/TutorialManager.h"
#include "hints/AdvertManager.h"
#include "hints/HintManager.h"
#include "inventory/MemoryManager.h"
#include "mechanisms/CandleManager.h"
#include "mechanisms/ChaosRoomManager.h"
#include "mechanisms/DaemonManager.h"
#include "mechanisms/FallManager.h"
#include "mechanisms/GreenBoxManager.h"
#include "mechanisms/MetalBoardManager.h"
#include "mechanisms/PictureManager.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "platform/Store.h"

namespace ts::testing {

// Sets every reference field from the object (or clip) with the field's name; a required
// one that finds nothing fails the test, as the scene loader would refuse it.
class WireByName : public FieldVisitor {
 public:
  explicit WireByName(Scene& scene) : m_scene(scene) {}
  // The component being wired: a few fields share a name across components but not an
  // object, and are wired from the fixture's own names instead.
  const char* type = "";

 protected:
  void Visit(const char* name, SceneObject*& v, FieldUse use) override {
    v = m_scene.Find(ObjectFor(name));
    Check(name, v, use);
  }
  void Visit(const char* name, AudioClip*& v, FieldUse use) override {
    v = m_scene.FindClip(name);
    Check(name, v, use);
  }
  void Visit(const char* name, Picture*& v, FieldUse use) override {
    v = m_scene.FindPicture(name);
    Check(name, v, use);
  }
  void Visit(const char* name, Material*& v, FieldUse use) override {
    v = m_scene.FindMaterial(name);
    Check(name, v, use);
  }
  // The component on the object of that name, else the only one of its type.
  void VisitComponent(const char* name, Component*& v, const char* typeName, TypeTest test,
                      FieldUse use) override {
    auto is = [&](Component* c) { return test ? test(c) : std::string(c->TypeName()) == typeName; };
    v = nullptr;
    if (SceneObject* o = m_scene.Find(name))
      for (Component* c : o->components())
        if (is(c)) v = c;
    if (!v)
      for (Component* c : m_scene.components())
        if (is(c)) v = c;
    Check(name, v, use);
  }

 private:
  std::string ObjectFor(const std::string& field) const {
    const std::string t = type;
    if (field == "cameratransform") return "maincamera";  // the warp moves the main view
    if (t == "ChaosRoomManager" && field == "warpclystal") return "statuewarpclystal";
    if (t == "EndingManager" && (field.rfind("text", 0) == 0 || field == "startbutton"))
      return "ending" + field;
    return field;
  }
  void Check(const char* name, const void* v, FieldUse use) {
    if (use == FieldUse::Required && !v) ADD_FAILURE() << "required field '" << name << "' not wired";
  }
  Scene& m_scene;
};

// Plays nothing, remembers every clip name.
class RecordingAudio : public AudioOut {
 public:
  void PlayOneShot(const AudioClip& clip, float) override { played.push_back(clip.name); }
  int Count(const std::string& name) const {
    int n = 0;
    for (const std::string& p : played) n += p == name;
    return n;
  }
  std::vector<std::string> played;
};

inline const char* const kCloseUpViews[] = {
    "door1camera",    "door2camera",       "door2backcamera",   "door3camera",    "block1camera",
    "block2camera",   "handlecamera",      "picturecamera",     "tablecamera",    "blueboxcamera",
    "mapcamera",      "itembookcamera",    "fallcamera",        "candle1camera",  "candle2camera",
    "candle3camera",  "candle4camera",     "hammertablecamera", "greenboxcamera", "tankcameara",
    "tankholecamera", "metalboardcamera1", "metalboardcamera2", "doorkeycamera",  "daemoncamera",
    "treasurecamera", "statuecamera",
};

inline const char* const kMessagePanels[] = {
    "emitholetext",    "emithole1watertext",  "emithole2watertext", "memobeforetext",
    "memoaftertext",   "notreachdoortext",    "exitdoortext",       "notlooktext",
    "painttext",       "notreachkeytext",     "daemontext",         "notdooropentext",
    "treasureboxtext", "chaostext",           "statuetext",         "tombstonetext",
    "chaosroomtext",   "notreachgravitytext",
};

// Objects whose touch area is off while their close-up view is open.
inline const char* const kTouchTables[] = {"table", "hammertable", "tank", "daemon",
                                           "treasuretable"};

// The item picture table in its saved order.
inline const char* const kItemPictures[] = {
    "none",         "wandimage",     "warpclystalimage", "lightsphereonimage",
    "lightsphereoffimage", "hammerimage", "keyimage",      "signmemoimage",
    "darksphereimage", "chaossphereimage"};
inline const char* const kCheckPanels[] = {
    "checkwand",  "checkwarpclystal", "checklightsphereon", "checklightsphereoff", "checkhammer",
    "checkkey",   "checksignmemo",    "checkdarksphere",    "checkchaossphere"};

inline const char* const kMagicMarkers[] = {"gravitymagichold", "freezemagichold", "firemagichold"};
inline const char* const kMagicTexts[] = {"gravitytext", "freezetext", "firetext"};

// Lets a test change the wired scene before the creation steps run.
using SceneTweak = std::function<void(Scene&)>;

inline std::unique_ptr<Scene> BuildHubScene(const std::string& name, Services& services,
                                            const SceneTweak& beforeAwake = {}) {
  auto scene = std::make_unique<Scene>(name, services);
  Scene& s = *scene;
  auto make = [&](const char* n, bool active, SceneObject* parent = nullptr) {
    SceneObject* o = s.CreateObject(n, parent);
    o->SetActive(active);
    return o;
  };

  // Managers first, as in the game's scene file.
  SceneObject* managers = make("Managers", true);
  s.Add<GameManager>(make("gamemanager", true, managers));
  s.Add<AudioSource>(make("aud", true, managers));
  auto* magic = s.Add<MagicManager>(make("magicmanager", true, managers));
  auto* items = s.Add<ItemManager>(make("itemmanager", true, managers));
  auto* doors = s.Add<DoorManager>(make("doormanager", true, managers));
  auto* warp = s.Add<WarpManager>(make("warpmanager", true, managers));
  s.Add<BlockManager>(make("blockmanager", true, managers));
  s.Add<FallManager>(make("fallmanager", true, managers));
  s.Add<MetalBoardManager>(make("metalboardmanager", true, managers));
  s.Add<CandleManager>(make("candlemanager", true, managers));
  s.Add<PictureManager>(make("picturemanager", true, managers));
  auto* books = s.Add<BookManager>(make("bookmanager", true, managers));
  s.Add<ChaosRoomManager>(make("chaosroommanager", true, managers));
  s.Add<EndingManager>(make("endingmanager", true, managers));
  s.Add<AdvertManager>(make("advertmanager", true, managers));
  auto* hints = s.Add<HintManager>(make("hintmanager", true, managers));
  auto* memories = s.Add<MemoryManager>(make("memorymanager", true, managers));

  // The main view at the start pose; every close-up view off.
  SceneObject* main = make("maincamera", false);
  main->localPosition = {0, 2.5f, 0};
  s.Add<Camera>(main)->main = true;
  for (const char* v : kCloseUpViews) s.Add<Camera>(make(v, false));

  SceneObject* room = make("Room", true);
  for (const char* t : kTouchTables) s.Add<TouchArea>(make(t, true, room));
  for (const char* o : {"blueboxcap", "greenboxcap", "treasureboxcap", "warpclystal", "hammer",
                        "signhint", "darksphere", "blocktrigger"})
    make(o, true, room);
  // Lids start turned, so a restore that overwrote the pose would show.
  s.Find("blueboxcap")->SetLocalEulerAngles({0, 30, 0});
  s.Find("greenboxcap")->SetLocalEulerAngles({0, 200, 0});
  s.Find("treasureboxcap")->SetLocalEulerAngles({0, 45, 0});

  SceneObject* ui = make("UI", true);
  for (const char* c :
       {"leftbutton", "rightbutton", "backbutton", "itemlist", "menubutton", "magiclist",
        "hintbutton", "guard", "menupanel", "blueboxpanel", "greenboxpanel", "doorkeypanel1"})
    make(c, false, ui);
  for (const char* m : kMessagePanels) make(m, false, ui);
  make("handsfulltext", false, ui);
  for (const char* c : kCheckPanels) make(c, false, ui);
  SceneObject* warppanel = make("warppanel", false, ui);
  for (int n = 0; n < 5; ++n) make(("warproom" + std::to_string(n)).c_str(), false, warppanel);
  for (const char* p : kItemPictures) s.AddPicture({p, p, {}});
  for (int i = 0; i < ItemManager::kSlots; ++i) {
    SceneObject* slot = make(("item" + std::to_string(i)).c_str(), false, s.Find("itemlist"));
    s.Add<UIElement>(slot)->picture = s.FindPicture(i == 0 ? "wandimage" : "none");
    make(("itemhold" + std::to_string(i)).c_str(), false, slot);
  }

  // The doors: bodies closed, door 2's frame, and the four dials at position 0.
  for (const DoorManager::DoorBody& b : DoorManager::kBodies)
    s.Add<MeshRenderer>(make(b.name, true, room));
  s.Add<MeshRenderer>(make("door2frame", true, room));
  make("lightsphere", false, room);

  // The water, the waterfall and the boards as the scene starts them.
  for (const char* o : {"water", "keywater", "ice", "flowwater1", "flowwater2", "fallice",
                        "brokenfallice"})
    make(o, false, room);
  for (const char* o : {"key", "handle", "Block1", "Block2", "fallwater", "MetalBoard1",
                        "MetalBoard2", "MetalBoard3", "MetalBoard4"})
    make(o, true, room);
  // The dark room's candles and furniture, and the hall picture's fires.
  for (int i = 1; i <= 4; ++i) {
    s.Add<MeshRenderer>(make(("Candle" + std::to_string(i)).c_str(), true, room));
    make(("CandleFire" + std::to_string(i)).c_str(), true, room);
  }
  for (const char* o : {"boxcap", "boxbody", "floor"}) s.Add<MeshRenderer>(make(o, true, room));
  make("paint", false, room);
  for (const char* m : {"candlelight", "candle1dark", "candle2dark", "candle3dark", "candle4dark",
                        "wallblack", "cellblack", "floormat", "black", "tablemat", "boxmat"})
    s.AddMaterial({m, {1, 1, 1, 1}});
  for (const char* f : {"GreenFire1", "GreenFire2", "GreenFire3", "Fire1", "Fire2", "Fire3",
                        "Fire4"})
    make(f, false, room);
  // The daemon carries its manager: eyes, five fire points, ten lines, the figure.
  auto* daemon = s.Add<DaemonManager>(s.Find("daemon"));
  for (const char* e : {"lefteye", "righteye"}) make(e, true, s.Find("daemon"));
  for (int j = 0; j < DaemonManager::kPoints; ++j) {
    SceneObject* point = make(("effect" + std::to_string(j + 1)).c_str(), true, room);
    s.Add<ParticleEffect>(point);
    daemon->effects[j] = point;
  }
  SceneObject* figure = make("alldarkeffect", true, room);
  for (const auto& [a, b] : DaemonManager::kLinePoints)
    make(("darkeffectline" + std::to_string(a) + std::to_string(b)).c_str(), false, figure);
  s.Add<TouchArea>(s.Find("darksphere"))->enabled = false;

  // The chaos room: its normal state, the flashes at a negligible size, the statue.
  for (const char* o : {"closedwall", "chaospower", "chaossphere", "statuewarpclystal"})
    make(o, false, room);
  for (const char* o : {"chaosroom", "statue"}) make(o, true, room);
  for (const char* f : {"flash1", "flash2"}) make(f, true, room)->localScale = {0.02f, 0.01f, 0.02f};
  for (const char* m : {"suprisetext", "chaosfinishtext"}) make(m, false, ui);
  // The ending, all hidden; its names differ from the title's pages and button.
  SceneObject* endingpanel = make("endingpanel", true, ui);
  for (const char* o : {"endingtext1", "endingtext2", "endingtext3", "endingtext4", "endingtext5",
                        "endingstartbutton", "word1", "word2", "word3", "word4", "word5", "word6",
                        "conguratulation"})
    make(o, false, endingpanel);
  s.Add<UIElement>(make("endingbackground", false, endingpanel));

  // The hint panel and every situation's hint and answer, all hidden.
  make("hintpanel", false, ui);
  for (const HintManager::Situation& row : HintManager::Situations()) {
    make(row.hintName, false, ui);
    make(row.answerName, false, ui);
  }
  // The memory list: fifteen empty slots with markers, the big image, the dragon's hint.
  SceneObject* list = make("memorylist", false, ui);
  for (int i = 1; i <= MemoryManager::kSlots; ++i) {
    SceneObject* slot = make(("memory" + std::to_string(i)).c_str(), false, list);
    s.Add<UIElement>(make(("memory" + std::to_string(i) + "image").c_str(), true, slot))->picture =
        s.FindPicture("none");
    make(("memory" + std::to_string(i) + "hold").c_str(), false, slot);
  }
  SceneObject* big = make("camerabigimage", true, list);
  s.Add<UIElement>(make("bigimage", true, big))->picture = s.FindPicture("none");
  make("dragonhintimage", false, list);
  for (const char* p : {"clovermark", "spademark", "heartmark", "diamark", "lightmark",
                        "cloverdoorback", "spadedoorback", "heartdoorback", "diadoorback", "treeS",
                        "treeC", "treeY", "treeP", "paper", "lion", "dragonpaper"})
    s.AddPicture({p, p, {}});

  // The lock panels carry their managers; the green box's three dials show "A".
  s.Add<BlueBoxManager>(s.Find("blueboxpanel"));
  auto* green = s.Add<GreenBoxManager>(s.Find("greenboxpanel"));
  for (int d = 0; d < GreenBoxManager::kDials; ++d) {
    auto* dial = s.Add<UIElement>(make(("greendial" + std::to_string(d)).c_str(), true,
                                       s.Find("greenboxpanel")));
    dial->text = "A";
    green->words.push_back(dial);
  }
  // The books, their paged texts and back buttons.
  make("itembook", true, room);
  for (const char* t : {"itembooktext", "chaoshinttext", "treasurehinttext", "memorytext",
                        "notreadtext"})
    make(t, false, ui);
  struct Paged {
    const char* text;
    const char* back;
    int pages;
    std::vector<SceneObject*>* list;
  };
  for (const Paged& p : {Paged{"itembooktext", "itembooktextbackbutton", 3, &books->itembookpages},
                         Paged{"chaoshinttext", "chaoshintbooktextbackbutton", 2,
                               &books->chaoshintbookpages},
                         Paged{"memorytext", "memorytextbackbutton", 2, &books->memorybookpages}}) {
    make(p.back, false, s.Find(p.text));
    for (int i = 0; i < p.pages; ++i)
      p.list->push_back(make((std::string(p.text) + "page" + std::to_string(i)).c_str(), i == 0,
                             s.Find(p.text)));
  }
  for (const char* m : {"fireofftext", "blocktext", "blockgravitytext", "fallwatertext", "fallicetext",
                        "metalboardtext", "metalboardgravitytext"})
    make(m, false, ui);
  s.AddMaterial({"door", {0.5f, 0.3f, 0.2f, 1}});
  s.AddMaterial({"blackdoor", {0.6f, 0.6f, 0.6f, 1}});
  SceneObject* lockpanel = s.Find("doorkeypanel1");
  for (int k = 1; k <= 4; ++k)
    for (int p = 0; p < 4; ++p)
      make(("dial" + std::to_string(k) + "_" + std::to_string(p)).c_str(), p == 0, lockpanel);
  SceneObject* magiclist = s.Find("magiclist");
  for (const char* m : kMagicMarkers) make(m, false, magiclist);
  for (const char* t : kMagicTexts) make(t, false, magiclist);

  SceneObject* panel = make("openingpanel", true, ui);
  s.Add<OpeningManager>(panel);
  make("title", true, panel);
  for (const char* t : {"text1", "text2", "text3", "text4", "gotext", "startbutton",
                        "continuebutton", "tutorialbutton"})
    make(t, false, panel);
  s.Add<UIElement>(make("go", true, s.Find("gotext")))->text = "go";
  make("tutorialpanel", false, ui);
  // The tutorial on its panel: four pages, the backings it dims, the next button's label.
  auto* tutorial = s.Add<TutorialManager>(s.Find("tutorialpanel"));
  for (int i = 0; i < 4; ++i)
    tutorial->abouts[i] = make(("about" + std::to_string(i)).c_str(), i == 0, s.Find("tutorialpanel"));
  for (const char* b : {"item1back", "gravityback", "freezeback", "fireback", "nextbuttontext"})
    s.Add<UIElement>(make(b, true, s.Find("tutorialpanel")));
  for (const char* c : {"leftbutton", "rightbutton", "menubutton"}) s.Add<UIElement>(s.Find(c));

  for (const char* clip : {"unlock", "click", "airmagic", "freezemagic", "firemagic", "itemget"})
    s.AddClip({clip, clip, {}, 0});

  (void)hints;
  (void)memories;
  WireByName wire(s);
  // Only the game's behaviours: engine components keep what the fixture gave them.
  for (Component* c : s.components())
    if (c->AsBehaviour()) {
      wire.type = c->TypeName();
      c->Fields(wire);
    }
  for (const char* m : kMagicMarkers) magic->magicholds.push_back(s.Find(m));
  for (const char* t : kMagicTexts) magic->magictext.push_back(s.Find(t));
  for (int i = 0; i < ItemManager::kSlots; ++i) {
    SceneObject* slot = s.Find("item" + std::to_string(i));
    items->items.push_back(slot);
    items->itemholds.push_back(s.Find("itemhold" + std::to_string(i)));
    items->itemimages.push_back(slot->GetComponent<UIElement>());
  }
  for (const char* p : kItemPictures) items->sprites.push_back(s.FindPicture(p));
  std::vector<SceneObject*>* dials[] = {&doors->doorkeys1, &doors->doorkeys2, &doors->doorkeys3,
                                        &doors->doorkeys4};
  for (int k = 1; k <= 4; ++k)
    for (int p = 0; p < 4; ++p)
      dials[k - 1]->push_back(s.Find("dial" + std::to_string(k) + "_" + std::to_string(p)));
  for (int n = 0; n < 5; ++n) warp->warprooms.push_back(s.Find("warproom" + std::to_string(n)));

  if (beforeAwake) beforeAwake(s);

  // As the scene loader does: creation steps once every field is set.
  for (Component* c : s.components())
    if (auto* b = dynamic_cast<Behaviour*>(c)) b->Awake();
  return scene;
}

class HubTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  HubTest() {
    services.store = &store;
    services.input = &input;
    services.audio = &audio;
    engine = std::make_unique<Engine>(
        services, [](const std::string& name, Services& s) { return BuildHubScene(name, s); },
        "GameScene");
  }

  Scene& scene() { return engine->scene(); }
  GameManager& gm() { return *scene().ComponentsOf<GameManager>().at(0); }
  MagicManager& magic() { return *scene().ComponentsOf<MagicManager>().at(0); }
  ItemManager& items() { return *scene().ComponentsOf<ItemManager>().at(0); }
  DoorManager& doors() { return *scene().ComponentsOf<DoorManager>().at(0); }
  WarpManager& warp() { return *scene().ComponentsOf<WarpManager>().at(0); }
  BlockManager& blocks() { return *scene().ComponentsOf<BlockManager>().at(0); }
  FallManager& fall() { return *scene().ComponentsOf<FallManager>().at(0); }
  MetalBoardManager& boards() { return *scene().ComponentsOf<MetalBoardManager>().at(0); }
  CandleManager& candles() { return *scene().ComponentsOf<CandleManager>().at(0); }
  PictureManager& picture() { return *scene().ComponentsOf<PictureManager>().at(0); }
  BlueBoxManager& bluebox() { return *scene().ComponentsOf<BlueBoxManager>().at(0); }
  GreenBoxManager& greenbox() { return *scene().ComponentsOf<GreenBoxManager>().at(0); }
  BookManager& books() { return *scene().ComponentsOf<BookManager>().at(0); }
  DaemonManager& daemon() { return *scene().ComponentsOf<DaemonManager>().at(0); }
  ChaosRoomManager& chaos() { return *scene().ComponentsOf<ChaosRoomManager>().at(0); }
  EndingManager& ending() { return *scene().ComponentsOf<EndingManager>().at(0); }
  HintManager& hints() { return *scene().ComponentsOf<HintManager>().at(0); }
  AdvertManager& ads() { return *scene().ComponentsOf<AdvertManager>().at(0); }
  TutorialManager& tutorial() { return *scene().ComponentsOf<TutorialManager>().at(0); }
  MemoryManager& memories() { return *scene().ComponentsOf<MemoryManager>().at(0); }
  OpeningManager& opening() { return *scene().ComponentsOf<OpeningManager>().at(0); }
  SceneObject* Obj(const std::string& name) {
    SceneObject* o = scene().Find(name);
    if (!o) ADD_FAILURE() << "no object " << name;
    return o;
  }
  bool Shown(const std::string& name) { return Obj(name)->activeSelf(); }
  bool AreaOn(const std::string& name) { return Obj(name)->GetComponent<TouchArea>()->enabled; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

  // A touch on empty screen: pressed in one frame, released in the next.
  void TapScreen() {
    input.PushTouch({TouchEvent::Kind::Press, {540, 1700}});
    Frames(1);
    input.PushTouch({TouchEvent::Kind::Release, {540, 1700}});
    Frames(1);
  }

  // Runs the start steps and enters the main view the way the title does.
  void EnterGame() {
    Frames(1);
    Obj("openingpanel")->SetActive(false);
    Obj("itemlist")->SetActive(true);
    Obj("menubutton")->SetActive(true);
    gm().MainCamera(true);
  }

  // The menu's "go to title": the new scene is built at the end of the next frame.
  void Reload() {
    gm().GoToStartScene();
    Frames(1);
  }

  float Yaw() { return Obj("maincamera")->localEulerAngles().y; }

  MemoryStore store;
  Input input;
  RecordingAudio audio;
  Services services;
  std::unique_ptr<Engine> engine;
};

// Distance between two angles in degrees, so 359.9999 and 0 compare equal.
inline float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

}  // namespace ts::testing
