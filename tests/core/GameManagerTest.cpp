/*
 * Checks the hub of the game: which view is open, which controls and touch areas go with it, and
 * what is restored from the save store. Close-ups are opened either by a touch or by hand with
 * MainCamera(false), SubCameraOnOff(true) and one activated view, and Back undoes them one level
 * at a time. Some state, such as cameraon and the paint hint, is worked out per frame, so those
 * tests run a frame before looking. Starting a scene does not restore a game; that takes a call to
 * Load, which the restore tests make after the first frame. The last test leaves the fixture aside
 * and feeds altered scene text to the loader.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "app/core/RegisterGame.h"
#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "platform/SceneLoader.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

// Adds nothing to the hub fixture and, unlike the door tests, does not enter the game up front,
// because several tests look at the scene as it stands right after loading. Tests that need the
// main view call EnterGame.
class GameManagerTest : public HubTest {};

TEST_F(GameManagerTest, SceneStartFillsTheViewArraysInOrder) {
  Frames(1);
  // Positions in this array are not door numbers: the back view of door 2 takes index 2 and pushes
  // door3camera to index 3. The block and candle arrays count from 0 while their object names
  // count from 1.
  const auto& doors = gm().doorcameras();
  EXPECT_EQ(doors[0], Obj("door1camera"));
  EXPECT_EQ(doors[1], Obj("door2camera"));
  EXPECT_EQ(doors[2], Obj("door2backcamera"));
  EXPECT_EQ(doors[3], Obj("door3camera"));
  EXPECT_EQ(gm().blockcameras()[1], Obj("block2camera"));
  EXPECT_EQ(gm().candlecameras()[0], Obj("candle1camera"));
  EXPECT_EQ(gm().candlecameras()[3], Obj("candle4camera"));
}

TEST_F(GameManagerTest, SceneStartWritesBookUpOnlyWhenMissing) {
  struct Case {
    bool saved;
    int value;
    int expected;
  };
  for (Case c : {Case{false, 0, 1}, Case{true, 0, 0}, Case{true, 1, 1}}) {
    // Clearing first is what makes the key truly missing in the first row, since an earlier scene
    // start has already written it.
    store.DeleteAll();
    if (c.saved) saved::Set(store, saved::kBookUp, c.value);
    engine->LoadScene("GameScene");
    Frames(1);
    EXPECT_EQ(saved::Get(store, saved::kBookUp), c.expected) << "saved " << c.saved << " " << c.value;
    // Holds for the saved 0 as well: starting the scene keeps the stored value but does not read
    // it into the manager. Load does that, as the restore table below checks with the same key.
    EXPECT_EQ(gm().bookup(), 1);
  }
}

TEST_F(GameManagerTest, TurnsWriteTheYawAndFourTurnsComeBack) {
  struct Case {
    bool left;
    int turns;
    float yaw;
  };
  for (Case c : {Case{true, 1, 270}, Case{false, 1, 90}, Case{true, 2, 180}, Case{true, 4, 0},
                 Case{false, 4, 0}, Case{false, 3, 270}}) {
    // A fresh scene puts the yaw back to 0, the start each row counts from. Four left turns then
    // go 270, 180, 90, 0.
    engine->LoadScene("GameScene");
    EnterGame();
    for (int i = 0; i < c.turns; ++i) c.left ? gm().LeftTurn() : gm().RightTurn();
    float written = saved::Get(store, saved::kSaveCameraRot);
    EXPECT_LT(AngleGap(written, c.yaw), 1e-3) << c.turns << (c.left ? " left" : " right");
    // Headings of -90 and 270 are the same direction, so the angle gap cannot tell them apart. The
    // stored number is therefore held to the range from 0 up to but not including 360.
    EXPECT_GE(written, 0);
    EXPECT_LT(written, 360);
    EXPECT_LT(AngleGap(Yaw(), c.yaw), 1e-3);
    // Turning does not move the view.
    EXPECT_NEAR(Obj("maincamera")->position().x, 0, 1e-5);
    EXPECT_NEAR(Obj("maincamera")->position().z, 0, 1e-5);
  }
}

TEST_F(GameManagerTest, TutorialBlocksTurnsAndMenu) {
  EnterGame();
  gm().tutorialmode = true;
  gm().LeftTurn();
  gm().RightTurn();
  gm().MenuPanelOn();
  // A blocked turn must return before it saves, not merely leave the view unturned, so the key has
  // to be absent.
  EXPECT_FALSE(saved::Has(store, saved::kSaveCameraRot));
  EXPECT_LT(AngleGap(Yaw(), 0), 1e-3);
  EXPECT_FALSE(Shown("menupanel"));

  gm().tutorialmode = false;
  gm().MenuPanelOn();
  EXPECT_TRUE(Shown("menupanel"));
  gm().MenuPanelOff();
  EXPECT_FALSE(Shown("menupanel"));
}

TEST_F(GameManagerTest, TableCloseUpAndBackToTheMainView) {
  EnterGame();
  gm().TouchTable();
  EXPECT_FALSE(Shown("maincamera"));
  EXPECT_FALSE(Shown("leftbutton"));
  EXPECT_FALSE(Shown("rightbutton"));
  EXPECT_TRUE(Shown("backbutton"));
  EXPECT_TRUE(Shown("magiclist"));
  EXPECT_TRUE(Shown("tablecamera"));
  EXPECT_FALSE(AreaOn("table"));
  EXPECT_FALSE(Shown("hintbutton"));
  EXPECT_EQ(scene().ActiveView()->gameObject(), Obj("tablecamera"));

  // A second touch from the close-up does nothing: the table is a main-view handler.
  gm().TouchTable();
  EXPECT_FALSE(Shown("maincamera"));

  // Magic is held on purpose so that the way back to the main view has something to drop.
  magic().MagicHoldCheck(MagicManager::kFire);
  gm().Back();
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_TRUE(Shown("leftbutton"));
  EXPECT_TRUE(Shown("rightbutton"));
  EXPECT_FALSE(Shown("backbutton"));
  EXPECT_FALSE(Shown("magiclist"));
  EXPECT_FALSE(Shown("tablecamera"));
  EXPECT_TRUE(AreaOn("table"));
  EXPECT_FALSE(Shown("firemagichold"));
  EXPECT_EQ(scene().ActiveView()->gameObject(), Obj("maincamera"));
}

TEST_F(GameManagerTest, BackFromANestedViewKeepsTheMagicThenReturnsToMain) {
  struct Nested {
    const char* view;
    const char* parent;
  };
  // Each pair names a nested view and the close-up Back must open next. The names are looked up in
  // the scene exactly as written, tankcameara included.
  for (Nested n :
       {Nested{"blueboxcamera", "tablecamera"}, Nested{"greenboxcamera", "hammertablecamera"},
        Nested{"tankholecamera", "tankcameara"}, Nested{"doorkeycamera", "door1camera"}}) {
    engine->LoadScene("GameScene");
    EnterGame();
    // As the nested pattern leaves things: parent opened by a close-up, then swapped.
    gm().MainCamera(false);
    gm().SubCameraOnOff(true);
    // The touch areas go off as a close-up would leave them, so the test can see that the first
    // Back keeps them off and the second turns them on again.
    for (const char* t : kTouchTables) Obj(t)->GetComponent<TouchArea>()->enabled = false;
    // The parent is not active at this point. Back has to know which one belongs to this view and
    // switch it on, not just close the nested one.
    Obj(n.view)->SetActive(true);
    Obj("hintbutton")->SetActive(true);
    magic().MagicHoldCheck(MagicManager::kGravity);

    gm().Back();
    EXPECT_FALSE(Shown(n.view)) << n.view;
    EXPECT_TRUE(Shown(n.parent)) << n.view;
    EXPECT_FALSE(Shown("maincamera")) << n.view;
    EXPECT_TRUE(Shown("backbutton")) << n.view;
    EXPECT_TRUE(Shown("magiclist")) << n.view;
    EXPECT_TRUE(Shown("gravitymagichold")) << n.view;
    // Unlike the held magic, the hint button does not survive the step to the parent view.
    EXPECT_FALSE(Shown("hintbutton")) << n.view;
    EXPECT_FALSE(AreaOn("table")) << n.view;

    gm().Back();
    EXPECT_FALSE(Shown(n.parent)) << n.view;
    EXPECT_TRUE(Shown("maincamera")) << n.view;
    EXPECT_FALSE(Shown("backbutton")) << n.view;
    EXPECT_FALSE(Shown("magiclist")) << n.view;
    EXPECT_FALSE(Shown("gravitymagichold")) << n.view;
    for (const char* t : kTouchTables) EXPECT_TRUE(AreaOn(t)) << n.view << " " << t;
  }
}

TEST_F(GameManagerTest, BackFromEveryOtherViewReturnsToTheMainView) {
  for (const char* view : kCloseUpViews) {
    std::string v = view;
    // These four return to a parent close-up first and are covered by the nested test, so one Back
    // would not satisfy the checks here.
    if (v == "blueboxcamera" || v == "greenboxcamera" || v == "tankholecamera" ||
        v == "doorkeycamera")
      continue;
    engine->LoadScene("GameScene");
    EnterGame();
    gm().MainCamera(false);
    gm().SubCameraOnOff(true);
    Obj(view)->SetActive(true);
    gm().Back();
    EXPECT_FALSE(Shown(view)) << view;
    EXPECT_EQ(scene().ActiveView()->gameObject(), Obj("maincamera")) << view;
    EXPECT_FALSE(Shown("backbutton")) << view;
  }
}

// Back does its work even with no close-up open: it forces the whole main-view state, whatever was
// left switched on or off. Code that calls it just to tidy up relies on this.
TEST_F(GameManagerTest, BackInTheMainViewReappliesTheMainViewState) {
  EnterGame();
  Obj("backbutton")->SetActive(true);
  Obj("magiclist")->SetActive(true);
  Obj("hintbutton")->SetActive(true);
  Obj("tank")->GetComponent<TouchArea>()->enabled = false;
  Obj("firemagichold")->SetActive(true);
  gm().Back();
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_TRUE(Shown("leftbutton"));
  EXPECT_FALSE(Shown("backbutton"));
  EXPECT_FALSE(Shown("magiclist"));
  EXPECT_FALSE(Shown("hintbutton"));
  EXPECT_FALSE(Shown("firemagichold"));
  EXPECT_TRUE(AreaOn("tank"));
}

TEST_F(GameManagerTest, SubCameraOffLeavesTheNestedViewsAlone) {
  EnterGame();
  for (const char* v : kCloseUpViews) Obj(v)->SetActive(true);
  gm().SubCameraOff();
  for (const char* v : kCloseUpViews) {
    std::string name = v;
    // Just these two outlast SubCameraOff; other nested views, such as greenboxcamera, are closed
    // like the rest. Whoever wants no close-up open must switch the two off separately.
    bool nested = name == "blueboxcamera" || name == "doorkeycamera";
    EXPECT_EQ(Shown(v), nested) << v;
  }
}

TEST_F(GameManagerTest, UIOnOffLocksAndUnlocksTheControls) {
  EnterGame();
  const char* controls[] = {"itemlist", "menubutton", "backbutton", "magiclist"};
  for (bool hintBefore : {false, true}) {
    Obj("hintbutton")->SetActive(true);
    gm().UIOnOff(false);
    for (const char* c : controls) EXPECT_FALSE(Shown(c)) << c;
    EXPECT_TRUE(Shown("guard"));
    EXPECT_FALSE(Shown("hintbutton"));
    EXPECT_TRUE(Shown("leftbutton")) << "locking leaves the turn buttons alone";

    // Set while the controls are locked, so the check after unlocking shows that UIOnOff(true)
    // neither turns the hint button on nor off here.
    Obj("hintbutton")->SetActive(hintBefore);
    gm().UIOnOff(true);
    // Unlocking shows the back button and magic list even though no close-up is open. Back in the
    // main view hides them again.
    for (const char* c : controls) EXPECT_TRUE(Shown(c)) << c;
    EXPECT_FALSE(Shown("guard"));
    EXPECT_EQ(Shown("hintbutton"), hintBefore) << "unlocking outside a block view";
  }
}

TEST_F(GameManagerTest, CameraOnOnlyInTheWalkingViews) {
  EnterGame();
  Frames(1);
  EXPECT_TRUE(gm().cameraon);
  for (const char* view : kCloseUpViews) {
    gm().MainCamera(false);
    gm().SubCameraOff();
    // SubCameraOff leaves these two open, and one still active from an earlier pass would distort
    // the result for the next view.
    for (const char* v : {"blueboxcamera", "doorkeycamera"}) Obj(v)->SetActive(false);
    Obj(view)->SetActive(true);
    Frames(1);
    std::string v = view;
    // The door views and the waterfall's count as walking views although they are close-ups, so
    // cameraon does not simply mirror whether maincamera is active.
    bool walking = v == "door1camera" || v == "door2camera" || v == "door2backcamera" ||
                   v == "door3camera" || v == "fallcamera";
    EXPECT_EQ(gm().cameraon, walking) << view;
    // The trigger goes off in the walking close-ups too, so it follows the main view and not
    // cameraon.
    EXPECT_FALSE(Shown("blocktrigger")) << view;
  }
  // One Back is enough only while the last entry of kCloseUpViews is not a nested view.
  gm().Back();
  Frames(1);
  EXPECT_TRUE(gm().cameraon);
  EXPECT_TRUE(Shown("blocktrigger"));
}

TEST_F(GameManagerTest, PaintPoseShowsTheHintButton) {
  struct Case {
    Vector3 position;
    float yaw;
    bool shown;
  };
  // The pose needs the right room on both x and z and a yaw near 90. Four degrees off still counts
  // (86 and 94), six does not (84 and 96), so the limit lies in between.
  const Case cases[] = {
      {{10, 2.5f, 10}, 90, true},   {{10, 2.5f, 10}, 0, false}, {{10, 2.5f, 10}, 180, false},
      {{10, 2.5f, 10}, 270, false}, {{10, 2.5f, 0}, 90, false}, {{0, 2.5f, 10}, 90, false},
      {{10, 2.5f, 10}, 86, true},   {{10, 2.5f, 10}, 94, true}, {{10, 2.5f, 10}, 84, false},
      {{10, 2.5f, 10}, 96, false},
  };
  for (const Case& c : cases) {
    // Turning away does not hide the button once it is shown, so without a reload a matching row
    // would leak into the next one.
    engine->LoadScene("GameScene");
    EnterGame();
    Obj("maincamera")->localPosition = c.position;
    Obj("maincamera")->SetLocalEulerAngles({0, c.yaw, 0});
    Frames(1);
    EXPECT_EQ(Shown("hintbutton"), c.shown) << c.position.x << "," << c.position.z << " " << c.yaw;
  }
}

TEST_F(GameManagerTest, PaintPoseHintSurvivesBackCloseUpsAndTurningAway) {
  EnterGame();
  Obj("maincamera")->localPosition = {10, 2.5f, 10};
  Obj("maincamera")->SetLocalEulerAngles({0, 90, 0});
  gm().Back();
  EXPECT_FALSE(Shown("hintbutton"));
  Frames(1);
  EXPECT_TRUE(Shown("hintbutton")) << "shown again in the frame after Back hid it";

  gm().MainCamera(false);
  gm().SubCameraOnOff(true);
  Obj("candle1camera")->SetActive(true);
  Obj("hintbutton")->SetActive(false);
  // The hidden main view keeps its place at (10, 10) with yaw 90, and the check reads that pose
  // rather than the open candle view's.
  Frames(1);
  EXPECT_TRUE(Shown("hintbutton")) << "the pose is read while a close-up is open";

  // The turn has to come before the next frame. A frame run straight after Back would find yaw 90
  // again and show the button once more.
  gm().Back();
  gm().RightTurn();
  Frames(1);
  EXPECT_FALSE(Shown("hintbutton")) << "Back hid it and the pose is gone";
  Obj("hintbutton")->SetActive(true);
  // The yaw goes from 180 through 90 to 0 with no frame in between, so the pose check never sees
  // 90. The button stays because it was on already, not because it was shown again.
  gm().LeftTurn();
  gm().LeftTurn();
  Frames(1);
  EXPECT_TRUE(Shown("hintbutton")) << "turning never hides it";
}

TEST_F(GameManagerTest, GoToStartSceneReloadsAndKeepsTheStore) {
  EnterGame();
  gm().RightTurn();
  gm().TouchMap();
  Reload();
  // The manager's fields and the view's yaw start afresh with the scene, while the yaw of 90 and
  // the map flag wait in the store until Load reads them.
  EXPECT_EQ(gm().lookmapfirst, 0);
  EXPECT_FALSE(Shown("maincamera"));
  EXPECT_TRUE(Shown("openingpanel"));
  EXPECT_LT(AngleGap(Yaw(), 0), 1e-3);
  EXPECT_LT(AngleGap(saved::Get(store, saved::kSaveCameraRot), 90), 1e-3);
  EXPECT_EQ(saved::Get(store, saved::kMap), 1);
}

TEST_F(GameManagerTest, ExitDoorShowsItsMessageOnlyFromTheMainView) {
  EnterGame();
  gm().TouchTable();
  gm().TouchExitDoor();
  EXPECT_FALSE(Shown("exitdoortext"));
  gm().Back();
  gm().TouchExitDoor();
  EXPECT_TRUE(Shown("exitdoortext"));
  EXPECT_TRUE(Shown("maincamera")) << "a message does not leave the main view";
}

TEST_F(GameManagerTest, MapOpensItsCloseUpAndIsRemembered) {
  EnterGame();
  gm().TouchTable();
  gm().TouchMap();
  EXPECT_FALSE(Shown("mapcamera"));
  // A touch refused in a close-up must not leave a trace in the save either.
  EXPECT_FALSE(saved::Has(store, saved::kMap));
  gm().Back();

  gm().TouchMap();
  EXPECT_TRUE(Shown("mapcamera"));
  EXPECT_FALSE(Shown("maincamera"));
  EXPECT_TRUE(Shown("backbutton"));
  EXPECT_TRUE(Shown("magiclist"));
  // The map close-up shows the hint button, which the table close-up does not.
  EXPECT_TRUE(Shown("hintbutton"));
  EXPECT_EQ(gm().lookmapfirst, 1);
  EXPECT_EQ(saved::Get(store, saved::kMap), 1);
  gm().Back();
  EXPECT_FALSE(Shown("mapcamera"));
  EXPECT_EQ(gm().lookmapfirst, 1);
}

// Each restore case of Load, from a store holding just its keys.
TEST_F(GameManagerTest, LoadRestoresEachSavedFlag) {
  // One saved key, the value to store and a check for its effect. The check gets the scene and
  // manager passed in, because each pass loads a new scene and anything captured earlier would
  // belong to the old one.
  struct Case {
    saved::Key<int> key;
    int value;
    std::function<bool(Scene&, GameManager&)> restored;
  };
  auto hidden = [](const char* name) {
    return [name](Scene& sc, GameManager&) { return !sc.Find(name)->activeSelf(); };
  };
  const Case cases[] = {
      {saved::kDoorKeyOpen2, 1, [](Scene&, GameManager& g) { return g.doorkeyopen2() == 1; }},
      {saved::kMap, 1, [](Scene&, GameManager& g) { return g.lookmapfirst == 1; }},
      {saved::kChaosFinish, 1, [](Scene&, GameManager& g) { return g.chaosfinish() == 1; }},
      {saved::kBlueBoxCapOpen, 1, [](Scene&, GameManager& g) { return g.blueboxcapopen() == 1; }},
      {saved::kGreenBoxCapOpen, 1, [](Scene&, GameManager& g) { return g.greenboxcapopen() == 1; }},
      {saved::kTreasureBoxCapOpen, 1,
       [](Scene&, GameManager& g) { return g.treasureboxcapopen() == 1; }},
      {saved::kWarpClystal, 1, hidden("warpclystal")},
      {saved::kHammer, 1, hidden("hammer")},
      {saved::kDarkSphere, 1, hidden("darksphere")},
      {saved::kSignHint, 1, hidden("signhint")},
      {saved::kBookUp, 0, [](Scene&, GameManager& g) { return g.bookup() == 0; }},
  };
  for (const Case& c : cases) {
    // Running without the key as well proves that the check is false by default. Otherwise a row
    // whose state already matched at scene start would pass without Load doing anything.
    for (bool withKey : {false, true}) {
      store.DeleteAll();
      engine->LoadScene("GameScene");
      Frames(1);
      // The key is written after the first frame, since scene start fills in BookUp when it is
      // missing. Writing it now makes the stored 0 the value Load sees.
      if (withKey) saved::Set(store, c.key, c.value);
      gm().Load();
      EXPECT_EQ(c.restored(scene(), gm()), withKey)
          << c.key.name << (withKey ? " saved" : " missing");
    }
  }
}

TEST_F(GameManagerTest, LoadIgnoresValuesTheGameNeverWrites) {
  Frames(1);
  for (saved::Key<int> key : {saved::kBlueBoxCapOpen, saved::kWarpClystal, saved::kHammer})
    saved::Set(store, key, 2);
  // The pose is taken before Load, so the comparison below catches a lid that was turned even
  // though its flag stayed 0.
  Quaternion lid = Obj("blueboxcap")->localRotation;
  gm().Load();
  EXPECT_EQ(gm().blueboxcapopen(), 0);
  EXPECT_TRUE(Shown("warpclystal"));
  EXPECT_TRUE(Shown("hammer"));
  EXPECT_LT(AngleGap(Obj("blueboxcap")->localEulerAngles().y, lid.EulerAngles().y), 1e-3);
}

TEST_F(GameManagerTest, LoadRestoresTheMainViewPose) {
  struct Case {
    float x, z, rot;
  };
  for (Case c :
       {Case{0, 0, 90}, Case{10, 0, 270}, Case{10, 10, 90}, Case{-10, 10, 180}, Case{-10, 0, 0}}) {
    store.DeleteAll();
    saved::Set(store, saved::kSaveCameraX, c.x);
    saved::Set(store, saved::kSaveCameraZ, c.z);
    saved::Set(store, saved::kSaveCameraRot, c.rot);
    engine->LoadScene("GameScene");
    Frames(1);
    gm().Load();
    Vector3 p = Obj("maincamera")->position();
    EXPECT_NEAR(p.x, c.x, 1e-4) << c.x << "," << c.z;
    // Just x, z and the yaw are stored, so Load has to combine them with the height the view
    // already has.
    EXPECT_NEAR(p.y, 2.5f, 1e-4) << "the height stays the scene's";
    EXPECT_NEAR(p.z, c.z, 1e-4) << c.x << "," << c.z;
    EXPECT_LT(AngleGap(Yaw(), c.rot), 1e-3) << c.rot;
  }
}

TEST_F(GameManagerTest, RestoredLidsStandAsOpenedLids) {
  struct Lid {
    const char* object;
    saved::Key<int> key;
    // A turn relative to the closed pose, in degrees, not the final angles of the lid.
    Vector3 openTurn;
  };
  for (Lid lid : {Lid{"blueboxcap", saved::kBlueBoxCapOpen, {0, -90, 0}},
                  Lid{"greenboxcap", saved::kGreenBoxCapOpen, {0, -90, 0}},
                  Lid{"treasureboxcap", saved::kTreasureBoxCapOpen, {-90, 0, 0}}}) {
    store.DeleteAll();
    saved::Set(store, lid.key, 1);
    engine->LoadScene("GameScene");
    Frames(1);
    SceneObject* cap = Obj(lid.object);
    // The twin has the same parent and starts from the closed lid's rotation, so after the turn it
    // stands where a lid opened in play would. It must be copied before Load moves the lid.
    SceneObject* twin = scene().CreateObject("twin", cap->parent());
    twin->localRotation = cap->localRotation;
    twin->Rotate(lid.openTurn);  // what opening it in play does
    gm().Load();
    for (Vector3 axis : {Vector3::Forward(), Vector3::Up(), Vector3::Right()}) {
      // Directions are compared instead of Euler angles, because a pose tipped by 90 degrees about
      // x can be written as more than one Euler triple.
      Vector3 a = cap->rotation() * axis;
      Vector3 b = twin->rotation() * axis;
      EXPECT_NEAR((a - b).Length(), 0, 1e-4) << lid.object;
    }
  }
}

// Stands in for any manager with saved state: says when it is restored.
class FakeSaved : public SavedManager {
 public:
  FakeSaved(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  const char* TypeName() const override { return "FakeSaved"; }
  void Load() override { m_log.push_back(m_name); }

 private:
  // Held by reference so that the fakes append to one shared list, which is what makes their order
  // visible. The list has to outlive any call to Load on them.
  std::vector<std::string>& m_log;
  std::string m_name;
};

TEST_F(GameManagerTest, LoadRestoresTheManagersInTheirTableOrderAfterItsOwnState) {
  std::vector<std::string> log;
  saved::Set(store, saved::kSaveCameraX, 10.0f);
  auto order = gm().RestoreOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    // Each fake takes the type name of the entry it replaces, so the log reads as the table's own
    // order.
    auto* fake = engine->scene().Add<FakeSaved>(Obj("maincamera"), log, order[i]->typeName());
    order[i]->Set(fake);
  }
  // Unset links (managers not built yet) are skipped, not called.
  order[3]->Set(nullptr);
  gm().Load();
  // The entry after FallManager, index 3, is the one unset above, so its name is absent and the
  // later managers still follow in order.
  EXPECT_EQ(log, (std::vector<std::string>{"ItemManager", "BlueBoxManager", "FallManager",
                                            "BookManager", "CandleManager", "ChaosRoomManager",
                                            "DaemonManager", "DoorManager", "GreenBoxManager",
                                            "MetalBoardManager"}));
  EXPECT_NEAR(Obj("maincamera")->position().x, 10, 1e-4);
}

// A plain test without the hub fixture: loading is expected to fail, so no running game is needed,
// just the component registry and the scene text.
TEST(GameSceneFile, AViewOrControlLeftOutIsRefusedAsItLoads) {
  std::ifstream in(std::string(TS_CONTENT_DIR_FOR_TESTS) + "/GameScene.json");
  std::stringstream text;
  text << in.rdbuf();
  // The match results below point into this string, so it has to stay alive and unchanged while
  // they are used.
  const std::string scene = text.str();
  ComponentRegistry registry;
  RegisterGameComponents(registry);
  struct Case {
    const char* field;
    const char* message;
  };
  const Case cases[] = {
      {"tablecamera", "GameManager.tablecamera: required field is not set"},
      {"guard", "GameManager.guard: required field is not set"},
      {"gamemanager", ".gamemanager: required field is not set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // The first object that sets the field sets it to null instead.
    std::smatch m;
    // Expects the file to write a field as a quoted name, a colon, one space and a quoted value.
    // If that layout changes, the test stops here instead of loading an unaltered scene.
    ASSERT_TRUE(std::regex_search(
        scene, m, std::regex("\"" + std::string(c.field) + "\": \"[^\"]*\"")));
    // The text before the match, the field set to null and the text after it are joined, so the
    // altered scene differs from the real one in this single value.
    std::string broken = scene.substr(0, m.position()) + "\"" + c.field + "\": null" +
                         scene.substr(m.position() + m.length());
    SceneLoader loader(registry, {});
    try {
      loader.LoadText(broken, "GameScene.json");
      // Reached only when LoadText does not throw, which makes a silently accepted scene a
      // failure.
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
      // Searches within the message instead of comparing all of it. The gamemanager row starts at
      // the dot because the component that sets the field first is not fixed by this test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ts::testing
