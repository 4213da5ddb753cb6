/*
 * Plays the doors of a loaded game by calling the managers directly and reading the outcome from
 * scene objects, manager fields and the save store. The tests place the main view with StandAt,
 * then send touches or GoStraight calls, and run frames where a result comes from a per-frame
 * check and not from the call itself. Rooms lie ten units apart on x and z, so the view's position
 * tells which room the player is in. Some tests write door states straight into dooropens, which
 * skips the locks but leaves the walking and per-frame rules in force.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/DoorManager.h"
#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/WarpManager.h"
#include "tests/core/HubFixture.h"

namespace ts::testing {
namespace {

// Enters the game before each test, so the bodies start in the main view. A test that loads the
// scene again has to call EnterGame itself, as the walking test does.
class DoorManagerTest : public HubTest {
 protected:
  void SetUp() override { EnterGame(); }

  // Stands the main view at (x, z) facing `yaw`, in the main view.
  void StandAt(float x, float z, float yaw) {
    // The pose is set before Back and the frame, so both already work from the new place. From a
    // nested view such as blueboxcamera one Back gets no further than the parent view, so call
    // this from the main view or a single close-up.
    SceneObject* v = Obj("maincamera");
    v->SetPosition({x, 2.5f, z});
    v->SetLocalEulerAngles({0, yaw, 0});
    gm().Back();
    Frames(1);
  }
  Vector3 Where() { return Obj("maincamera")->position(); }
  // Whether the body stands at world Euler (-90, 0, angle): compared as axes, since the
  // Euler triple of a pose tipped by -90 about x is not unique.
  bool Stands(const char* body, float angle) {
    // Both rotations are applied to three perpendicular axes, which pins a rotation down
    // completely. Comparing quaternion components would tell q from -q, although they are the same
    // turn.
    Quaternion want = Quaternion::Euler({-90, 0, angle});
    Quaternion got = Obj(body)->rotation();
    for (Vector3 axis : {Vector3::Forward(), Vector3::Up(), Vector3::Right()}) {
      Vector3 a = want * axis, b = got * axis;
      if (std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) > 1e-3f) return false;
    }
    return true;
  }
};

TEST_F(DoorManagerTest, DoorOneOpensThroughItsDialLock) {
  gm().TouchDoor(1);
  EXPECT_TRUE(Shown("door1camera")) << "the first touch only opens the door's view";
  EXPECT_EQ(doors().dooropens[1], 0);
  gm().TouchDoor(1);
  EXPECT_TRUE(Shown("doorkeycamera"));
  EXPECT_TRUE(Shown("doorkeypanel1"));
  EXPECT_TRUE(Shown("hintbutton"));
  // Dial 1 twice, dial 3 three times, dial 4 once; each press shows one picture per dial.
  for (int k : {0, 0, 2, 2, 2}) doors().TouchDoorKey(k);
  // TouchDoorKey counts dials from 0 while the picture names count from 1: two presses of index 0
  // end at dial1_2, three of index 2 at dial3_3.
  EXPECT_TRUE(Shown("dial1_2"));
  EXPECT_FALSE(Shown("dial1_0"));
  EXPECT_TRUE(Shown("dial3_3"));
  // The dials stand at 2, 0, 3, 0 here, so this frame's check must leave the lock shut. The later
  // press of index 3 makes them 2, 0, 3, 1, which opens it.
  Frames(1);
  EXPECT_EQ(doors().doorkeyopen1, 0);
  doors().TouchDoorKey(3);
  EXPECT_EQ(doors().doorkeyopen1, 0) << "found by the next frame's check";
  // Sounds of the touches so far are dropped, so the count below covers the unlocking frame alone.
  audio.played.clear();
  Frames(1);
  EXPECT_EQ(doors().doorkeyopen1, 1);
  EXPECT_TRUE(Shown("door1camera"));
  EXPECT_FALSE(Shown("doorkeycamera"));
  EXPECT_FALSE(Shown("doorkeypanel1"));
  EXPECT_EQ(audio.Count("unlock"), 1);
  EXPECT_EQ(saved::Get(store, saved::kDoorKeyOpen1), 1);
  EXPECT_EQ(doors().dooropens[1], 0) << "the door opens on the next touch";
  gm().TouchDoor(1);
  EXPECT_EQ(doors().dooropens[1], 1);
  EXPECT_TRUE(Stands("Door1Body", 120));
  EXPECT_EQ(saved::Get(store, saved::kDoorOpen, 1), 1);
  gm().TouchDoor(1);
  EXPECT_EQ(doors().dooropens[1], 1) << "an open door 1 stays open";
  // A dial wraps from 3 back to 0.
  doors().TouchDoorKey(2);
  EXPECT_TRUE(Shown("dial3_0"));
}

TEST_F(DoorManagerTest, DoorTwoNeedsTheIceAndClosesAgainFromEitherSide) {
  gm().TouchDoor(2);
  gm().TouchDoor(2);
  EXPECT_TRUE(Shown("notreachdoortext")) << "no frozen pool yet";
  EXPECT_EQ(doors().dooropens[2], 0);
  // Preset open, as a continued game with "DoorOpen2" = 1 has it.
  saved::Set(store, saved::kDoorOpen, 2, 1);
  doors().Load();
  // This body stands at 30 when open and at -90 when shut, a swing of 120 degrees.
  EXPECT_TRUE(Stands("Door2Body", 30));
  StandAt(10, 0, 0);
  gm().TouchDoor(2);
  EXPECT_EQ(doors().dooropens[2], 0) << "a touch on the open door closes it, main view too";
  EXPECT_TRUE(Stands("Door2Body", -90));
  EXPECT_EQ(saved::Get(store, saved::kDoorOpen, 2), 0);
  // From the dark room the far side's view is used.
  StandAt(10, 10, 180);
  // The door number is the same from both rooms; the place of the main view decides which of the
  // two close-ups opens.
  gm().TouchDoor(2);
  EXPECT_TRUE(Shown("door2backcamera"));
}

// Door numbers and object names part ways here: door 4 is seen through door3camera and turns
// Door3Body, while number 3 is the waterfall passage.
TEST_F(DoorManagerTest, DoorFourTakesTheHeldKeyThenOpens) {
  StandAt(-10, 10, 90);
  items().Receive(items().keyimage);
  gm().TouchDoor(4);
  ASSERT_TRUE(Shown("door3camera"));
  gm().TouchDoor(4);
  EXPECT_TRUE(Shown("notdooropentext")) << "the key is not held";
  // Carrying the key is not enough. It sits in slot 1 and counts for the lock only once
  // ItemHoldCheck(1) has selected it.
  EXPECT_EQ(items().SlotOf(items().keyimage), 1);
  items().ItemHoldCheck(1);
  gm().TouchDoor(4);
  EXPECT_FALSE(Shown("notdooropentext"));
  EXPECT_EQ(items().SlotOf(items().keyimage), -1) << "used up";
  EXPECT_EQ(gm().doorkeyopen2(), 1);
  EXPECT_EQ(saved::Get(store, saved::kDoorKeyOpen2), 1);
  EXPECT_EQ(saved::Get(store, saved::kSaveImages, 1), 0);
  EXPECT_EQ(doors().dooropens[4], 0) << "open only on the following touch";
  gm().TouchDoor(4);
  EXPECT_EQ(doors().dooropens[4], 1);
  EXPECT_TRUE(Stands("Door3Body", 120));
}

TEST_F(DoorManagerTest, WalkingMovesTenAheadAndOnlyARealWalkOffersAWarp) {
  struct Case {
    const char* name;
    Vector3 from;
    float yaw;
    int door;
    bool open;
    Vector3 to;  // where the walk ends (from, when it does not move)
  };
  const Case cases[] = {
      {"arch west into the spring room", {0, 2.5f, 0}, 270, 0, true, {-10, 2.5f, 0}},
      {"door 1 closed", {0, 2.5f, 0}, 90, 1, false, {0, 2.5f, 0}},
      {"door 1 open", {0, 2.5f, 0}, 90, 1, true, {10, 2.5f, 0}},
      {"behind a flowing waterfall", {-10, 2.5f, 0}, 0, 3, true, {-10, 2.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Warp keys left in the store by an earlier row would otherwise count as this row's walk.
    store.DeleteAll();
    engine->LoadScene("GameScene");
    EnterGame();
    StandAt(c.from.x, c.from.z, c.yaw);
    // Writing the flag replaces opening the door by touch. The waterfall row sets it too and still
    // does not move, so the flag alone does not let the player through.
    if (c.open) doors().dooropens[c.door] = 1;
    doors().GoStraight(c.door);
    Vector3 p = Where();
    EXPECT_NEAR(p.x, c.to.x, 1e-3);
    EXPECT_NEAR(p.z, c.to.z, 1e-3);
    // A walk covers ten units, so a threshold of 1 separates it from rounding noise.
    const bool moved = std::abs(p.x - c.from.x) + std::abs(p.z - c.from.z) > 1;
    EXPECT_EQ(Shown("warproom" + std::to_string(c.door)), moved);
    EXPECT_EQ(saved::Has(store, saved::kWarpRoom, c.door), moved);
    // The position is in the store after a refused walk as well: the waterfall row reads -10, the
    // place the view never left.
    EXPECT_FLOAT_EQ(saved::Get(store, saved::kSaveCameraX), p.x);
  }
  // From a close-up nothing walks at all.
  StandAt(0, 0, 270);
  gm().TouchTable();
  Frames(1);
  doors().GoStraight(0);
  EXPECT_NEAR(Where().x, 0, 1e-3);
}

TEST_F(DoorManagerTest, TheFirstWalkThroughDoorFourLocksTheControlsUntilTheTrigger) {
  StandAt(-10, 10, 90);
  doors().GoStraight(4);
  EXPECT_EQ(doors().chaosroom(), 0) << "a closed door 4 starts nothing";
  EXPECT_FALSE(Shown("guard"));
  doors().dooropens[4] = 1;
  doors().GoStraight(4);
  EXPECT_NEAR(Where().x, 0, 1e-3);
  EXPECT_EQ(doors().chaosroom(), 1);
  EXPECT_EQ(saved::Get(store, saved::kChaosRoomTrigger), 1);
  EXPECT_TRUE(Shown("guard"));
  EXPECT_TRUE(Shown("maincamera"));
  // UIOnOff(false) leaves the turn buttons shown, so the locking walk has to hide them in addition
  // to raising the guard.
  EXPECT_FALSE(Shown("leftbutton"));
  Seconds(0.9f);
  EXPECT_TRUE(Shown("guard")) << "the chaos room's flash grows";
  EXPECT_GT(Obj("flash1")->localScale.x, 0.02f);
  doors().GoStraight(4);
  EXPECT_EQ(doors().chaosroom(), 1) << "later walks only walk";
}

TEST_F(DoorManagerTest, WithoutAChaosRoomTheTriggerHandsTheControlsBack) {
  gm().chaosroommanager = nullptr;
  StandAt(-10, 10, 90);
  doors().dooropens[4] = 1;
  doors().GoStraight(4);
  // Long enough for the trigger to fire. With no chaos room to take over, it lowers the guard and
  // brings the turn buttons and item list back itself.
  Seconds(0.8f);
  EXPECT_FALSE(Shown("guard"));
  EXPECT_TRUE(Shown("leftbutton"));
  EXPECT_TRUE(Shown("itemlist"));
}

TEST_F(DoorManagerTest, TheLightSphereLiesInTheDarkRoomOnlyWhileTheDoorIsShut) {
  // A leaf drawn by a child of its hinge darkens with it.
  MeshRenderer* leaf = scene().Add<MeshRenderer>(scene().CreateObject("leaf", Obj("Door2Body")));
  // Starting from the plain door material makes the later blackdoor name proof of a swap on the
  // child too.
  leaf->material = scene().FindMaterial("door");
  StandAt(10, 10, 0);
  EXPECT_TRUE(Shown("lightsphere"));
  EXPECT_EQ(Obj("Door2Body")->GetComponent<MeshRenderer>()->material->name, "blackdoor");
  EXPECT_EQ(leaf->material->name, "blackdoor");
  // No touch is sent: the frame's check reads the flag and hides the sphere, so the flag may be
  // changed directly as long as a frame follows.
  doors().dooropens[2] = 1;
  Frames(1);
  EXPECT_FALSE(Shown("lightsphere"));
  doors().dooropens[2] = 0;
  Frames(1);
  // Full hands: it stays where it lies and nothing is saved.
  for (int i = 1; i < ItemManager::kSlots; ++i) items().Receive(items().hammerimage);
  doors().GetLightSphere();
  EXPECT_TRUE(Shown("lightsphere"));
  EXPECT_TRUE(Shown("handsfulltext"));
  EXPECT_FALSE(saved::Has(store, saved::kLightSphere));
  EXPECT_EQ(doors().getlightsphere, 0);
  for (int i = 1; i < ItemManager::kSlots; ++i) items().Empty(i);
  doors().GetLightSphere();
  EXPECT_FALSE(Shown("lightsphere"));
  EXPECT_EQ(saved::Get(store, saved::kLightSphere), 1);
  // Picked up in the dark room with the door shut, the sphere arrives as its glowing image. Later
  // frames swap the image within the same slot.
  EXPECT_EQ(items().SlotOf(items().lightsphereonimage), 1);
  // It glows in the dark room and goes dark elsewhere or with the door open.
  StandAt(10, 0, 0);
  EXPECT_EQ(items().SlotOf(items().lightsphereoffimage), 1);
  StandAt(10, 10, 0);
  EXPECT_EQ(items().SlotOf(items().lightsphereonimage), 1);
  doors().dooropens[2] = 1;
  Frames(1);
  EXPECT_EQ(items().SlotOf(items().lightsphereoffimage), 1);
}

TEST_F(DoorManagerTest, LoadRestoresDoorsDestinationsAndFlags) {
  for (const DoorManager::DoorBody& b : DoorManager::kBodies)
    saved::Set(store, saved::kDoorOpen, b.door, 1);
  saved::Set(store, saved::kWarpRoom, 0, 1);
  saved::Set(store, saved::kWarpRoom, 3, 1);
  saved::Set(store, saved::kDoorKeyOpen1, 1);
  saved::Set(store, saved::kChaosRoomTrigger, 1);
  doors().Load();
  for (const DoorManager::DoorBody& b : DoorManager::kBodies) {
    EXPECT_EQ(doors().dooropens[b.door], 1) << b.name;
    EXPECT_TRUE(Stands(b.name, b.openAngle)) << b.name;
  }
  EXPECT_TRUE(Shown("warproom0"));
  // Door 1 was restored open, yet its destination stays hidden because only rooms 0 and 3 have a
  // warp key.
  EXPECT_FALSE(Shown("warproom1"));
  EXPECT_TRUE(Shown("warproom3"));
  EXPECT_EQ(doors().doorkeyopen1, 1);
  EXPECT_EQ(doors().chaosroom(), 1);
}

TEST_F(DoorManagerTest, AWarpFacesNorthInTheRoomCentreAndIsSaved) {
  // The start differs from the target in x, z and yaw, so a warp that forgot one of them would
  // show.
  StandAt(10, 10, 90);
  items().ItemHoldCheck(0);
  Obj("warppanel")->SetActive(true);
  warp().Warp(1);
  EXPECT_NEAR(Where().x, -10, 1e-3);
  EXPECT_NEAR(Where().z, 0, 1e-3);
  EXPECT_NEAR(Yaw(), 0, 1e-3);
  EXPECT_FALSE(Shown("warppanel"));
  EXPECT_FALSE(Shown("itemhold0"));
  EXPECT_FLOAT_EQ(saved::Get(store, saved::kSaveCameraX), -10);
  EXPECT_FLOAT_EQ(saved::Get(store, saved::kSaveCameraZ), 0);
  EXPECT_TRUE(saved::Has(store, saved::kSaveCameraRot));
  // From a nested close-up the player arrives in the main view, not in the old room's view.
  gm().TouchTable();
  // Swapping the views by hand leaves the blue box open over the table. A single Back from there
  // would stop at tablecamera, so the warp has to go all the way to the main view.
  Obj("tablecamera")->SetActive(false);
  Obj("blueboxcamera")->SetActive(true);
  warp().Warp(5);
  EXPECT_TRUE(Shown("maincamera"));
  EXPECT_FALSE(Shown("tablecamera"));
  EXPECT_NEAR(Where().z, 10, 1e-3);
  // A room number outside the table turns and saves but leaves the position.
  warp().Warp(6);
  EXPECT_NEAR(Where().z, 10, 1e-3);
}

}  // namespace
}  // namespace ts::testing
