/*
 * Checks how FindRoom derives a room's inner box, tone and shadow casters from the boxes of a
 * scene, and how RoomSight uses that room to tell what its walls hide. Fixture builds one
 * furnished room with a doorway, and a test may alter it before asking. Order matters: the scene
 * is changed first, then FindRoom is run for the eye, and only then is a RoomSight made from the
 * result and the camera's matrix.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/Assets.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "render/RoomShape.h"

namespace ts {
namespace {

// A 10 x 10 room, 5 high, with a doorway in its east wall, a table (top on four legs)
// and a wall lamp that is drawn unlit.
struct Fixture {
  Fixture() {
    // Box looks materials up by name, so both are added before the first box is made.
    Material wall{"wall", {0.8f, 0.6f, 0.4f, 1}};
    scene.AddMaterial(std::move(wall));
    Material glow{"glow", {1, 1, 1, 1}};
    glow.unlit = true;
    scene.AddMaterial(std::move(glow));
    // Boxes are placed by their centres and are 0.1 thick, so the floor's upper face is at -0.05 +
    // 0.05 = 0, the ceiling's lower face at 5, and the walls' inner faces 4.95 from the middle.
    Box("Floor", {0, -0.05f, 0}, {10, 0.1f, 10});
    Box("Ceiling", {0, 5.05f, 0}, {10, 0.1f, 10});
    Box("North", {0, 2.5f, 5}, {10, 5, 0.1f});
    Box("South", {0, 2.5f, -5}, {10, 5, 0.1f});
    Box("West", {-5, 2.5f, 0}, {0.1f, 5, 10});
    // East: a doorway 2 wide and 3.2 high at the wall's middle, right where the eye looks.
    Box("EastA", {5, 2.5f, -3}, {0.1f, 5, 4});
    Box("EastB", {5, 2.5f, 3}, {0.1f, 5, 4});
    // Spans 4.1 - 0.9 = 3.2 up to 5 in height. The two pieces beside the doorway end at z = -1 and
    // z = 1.
    Box("EastTop", {5, 4.1f, 0}, {0.1f, 1.8f, 2});
    // The next room's far wall, visible through the doorway; it must not be taken for this room's
    // east wall.
    Box("Beyond", {15, 2.5f, 0}, {0.1f, 5, 10});
    Box("Top", {0, 1, 3}, {2, 0.1f, 1});
    // Reaches from 0 to 0.95, where it meets the underside of the table top.
    Box("Leg", {0.9f, 0.475f, 3.4f}, {0.1f, 0.95f, 0.1f});
    Box("Lamp", {-4.8f, 3, 0}, {0.3f, 0.3f, 0.3f}, "glow");
  }
  SceneObject* Box(const char* name, Vector3 at, Vector3 size, const char* material = "wall") {
    SceneObject* o = scene.CreateObject(name);
    o->localPosition = at;
    o->localScale = size;
    auto* r = scene.Add<MeshRenderer>(o);
    r->material = scene.FindMaterial(material);
    return o;
  }
  // Must stay before scene, which is built with it.
  Services services;
  Scene scene{"t", services};
};

TEST(RoomShape, FindsTheRoomAroundTheEyeThroughItsDoorwayAndWhatStandsInIt) {
  Fixture f;
  // The last argument limits how many casters are kept.
  RoomShape room = FindRoom(f.scene, {0, 2.5f, 0}, 16);
  ASSERT_TRUE(room.found);
  EXPECT_NEAR(-4.95f, room.min.x, 1e-4) << "west wall's inner face";
  EXPECT_NEAR(4.95f, room.max.x, 1e-4) << "the east wall above the doorway, not the far room";
  EXPECT_NEAR(0, room.min.y, 1e-4);
  EXPECT_NEAR(5, room.max.y, 1e-4);
  EXPECT_NEAR(4.95f, room.max.z, 1e-4);
  EXPECT_NEAR(0.8f * 0.3f, room.tone.r, 1e-4) << "the walls' colour, darkened";

  // The table top and its leg cast; walls, floor, ceiling and the unlit lamp do not.
  ASSERT_EQ(2u, room.casters.size());
  // A caster's bottom is its underside: 1 - 0.05 for the table top, and 0 for the leg, which
  // stands on the floor.
  EXPECT_NEAR(0.95f, room.casters[0].bottom, 1e-4) << "the top is nearer the eye";
  EXPECT_NEAR(1, room.casters[0].halfX, 1e-4);
  EXPECT_NEAR(3, room.casters[0].z, 1e-4);
  EXPECT_NEAR(0, room.casters[1].bottom, 1e-4);
  RoomShape nearest = FindRoom(f.scene, {0, 2.5f, 0}, 1);
  ASSERT_EQ(1u, nearest.casters.size());
  EXPECT_NEAR(0.95f, nearest.casters[0].bottom, 1e-4) << "the nearest kept";
  // From the far side of the table the leg is the nearer.
  EXPECT_NEAR(0, FindRoom(f.scene, {0.9f, 2.5f, 4.5f}, 1).casters[0].bottom, 1e-4);
}

TEST(RoomShape, NoRoomWithoutAFullBox) {
  Fixture f;
  f.scene.FindPath("West")->SetActive(false);
  EXPECT_FALSE(FindRoom(f.scene, {0, 2.5f, 0}, 16).found) << "a wall missing";
  // At height 8 the ceiling is below the eye and nothing is above it, so the box cannot be closed.
  EXPECT_FALSE(FindRoom(f.scene, {0, 8, 0}, 16).found) << "the eye above the ceiling";
}

// What the room's walls hide of a box outside it, for an eye in the middle looking east at
// the doorway (rooms 10 apart), as the fixture stands or changed.
TEST(RoomSight, HidesWhatLiesBeyondTheWallsButNotWhatShowsThroughAnOpening) {
  struct Case {
    const char* what;
    // Null leaves the fixture as it was built.
    std::function<void(Fixture&)> change;
    Vector3 at, size;
    bool hidden;
    // Last and with a default, so that only the cases that move the eye need to give it.
    Vector3 eye{0, 2.5f, 0};
  };
  const Vector3 unit{1, 1, 1};
  // Sight lines from the eye at height 2.5 through the doorway decide the cases. Its top at 3.2
  // lets the eye see up to 2.5 + 0.7 * 12 / 5 = 4.18 at x = 12, so a box whose underside is at 3.7
  // shows. The door left ajar ends at z = 0.9, and the gap up to 1 widens to 1.44 to 1.6 at x = 8,
  // where the small box spans 1.45 to 1.65.
  const Case cases[] = {
      {"in the next room, through the doorway", nullptr, {8, 1.5f, 0}, unit, false},
      {"in the next room, behind the wall beside the doorway", nullptr, {8, 1.5f, -3.5f}, unit,
       true},
      {"in the next room, just under the doorway's top edge as the eye sees it", nullptr,
       {12, 4.2f, 0}, unit, false},
      {"above the doorway's reach", nullptr, {8, 6, 0}, unit, true},
      {"behind the eye, beyond a solid wall", nullptr, {-8, 1.5f, 0}, unit, true},
      {"in the room", nullptr, {3, 1, 2}, unit, false},
      {"across the wall, partly in the room", nullptr, {5, 2.5f, -3}, {2, 1, 1}, false},
      {"below a hole in the floor",
       [](Fixture& f) { f.scene.FindPath("Floor")->localScale = {10, 0.1f, 4}; },
       {0, -2, 4.5f}, unit, false},
      {"below a solid floor", nullptr, {0, -2, 0}, unit, true},
      {"behind a closed door filling the doorway",
       [](Fixture& f) { f.Box("Door", {5, 1.6f, 0}, {0.12f, 3.2f, 2}); }, {8, 1.5f, 0}, unit, true},
      {"behind a door left a hand's width ajar",
       [](Fixture& f) { f.Box("Door", {5, 1.6f, -0.05f}, {0.12f, 3.2f, 1.9f}); },
       {8, 1.5f, 1.55f}, {0.2f, 0.2f, 0.2f}, false},
      {"behind a door half open",
       [](Fixture& f) {
         // Turned by 30 degrees, the door covers only about 1.8 of the doorway's width of 2 and
         // leaves a gap on either side.
         f.Box("Door", {5, 1.6f, 0}, {0.12f, 3.2f, 2})->SetLocalEulerAngles({0, 30, 0});
       },
       {8, 1.5f, 0}, unit, false},
      {"behind a closed door seen through (not opaque)",
       [](Fixture& f) {
         // Half transparent: it fills the doorway but must not count as cover.
         Material glass{"glass", {1, 1, 1, 0.5f}};
         f.scene.AddMaterial(std::move(glass));
         f.Box("Door", {5, 1.6f, 0}, {0.12f, 3.2f, 2}, "glass");
       },
       {8, 1.5f, 0}, unit, false},
      {"behind a closed door that is hidden",
       [](Fixture& f) { f.Box("Door", {5, 1.6f, 0}, {0.12f, 3.2f, 2})->SetActive(false); },
       {8, 1.5f, 0}, unit, false},
      {"behind a wall the near plane cuts through", nullptr, {8, 1.5f, -3.5f}, unit, false,
       {4.98f, 2.5f, -3.5f}},
      {"behind a door the eye stands in",
       [](Fixture& f) { f.Box("Door", {4, 1.6f, 0}, {2.2f, 3.2f, 2}); }, {8, 1.5f, 0}, unit,
       false, {3.5f, 2.5f, 0}},
  };
  for (const Case& c : cases) {
    // A fresh scene for each case, so no door or changed floor carries over to the next.
    Fixture f;
    if (c.change) c.change(f);
    SceneObject* eye = f.scene.CreateObject("Eye");
    eye->localPosition = c.eye;
    // A quarter turn about the vertical axis makes the eye look east, along +x.
    eye->SetLocalEulerAngles({0, 90, 0});
    auto* camera = f.scene.Add<Camera>(eye);
    // For the eye at x = 4.98 this puts the near plane at 5.03, inside the wall that spans 4.95 to
    // 5.05, so that wall cannot be relied on to hide anything.
    camera->nearClip = 0.05f;
    const RoomShape room = FindRoom(f.scene, c.eye, 16);
    ASSERT_TRUE(room.found) << c.what;
    const RoomSight sight(f.scene, room, 10, c.eye, camera->Projection(0.5625f) * camera->View());
    EXPECT_EQ(c.hidden, sight.Hides(Matrix4::TRS(c.at, {}, c.size))) << c.what;
  }
}

}  // namespace
}  // namespace ts
