#include <gtest/gtest.h>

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
    Material wall{"wall", {0.8f, 0.6f, 0.4f, 1}};
    scene.AddMaterial(std::move(wall));
    Material glow{"glow", {1, 1, 1, 1}};
    glow.unlit = true;
    scene.AddMaterial(std::move(glow));
    Box("Floor", {0, -0.05f, 0}, {10, 0.1f, 10});
    Box("Ceiling", {0, 5.05f, 0}, {10, 0.1f, 10});
    Box("North", {0, 2.5f, 5}, {10, 5, 0.1f});
    Box("South", {0, 2.5f, -5}, {10, 5, 0.1f});
    Box("West", {-5, 2.5f, 0}, {0.1f, 5, 10});
    // East: a doorway 2 wide and 3.2 high at the wall's middle, right where the eye looks.
    Box("EastA", {5, 2.5f, -3}, {0.1f, 5, 4});
    Box("EastB", {5, 2.5f, 3}, {0.1f, 5, 4});
    Box("EastTop", {5, 4.1f, 0}, {0.1f, 1.8f, 2});
    Box("Beyond", {15, 2.5f, 0}, {0.1f, 5, 10});
    Box("Top", {0, 1, 3}, {2, 0.1f, 1});
    Box("Leg", {0.9f, 0.475f, 3.4f}, {0.1f, 0.95f, 0.1f});
    Box("Lamp", {-4.8f, 3, 0}, {0.3f, 0.3f, 0.3f}, "glow");
  }
  void Box(const char* name, Vector3 at, Vector3 size, const char* material = "wall") {
    SceneObject* o = scene.CreateObject(name);
    o->localPosition = at;
    o->localScale = size;
    auto* r = scene.Add<MeshRenderer>(o);
    r->material = scene.FindMaterial(material);
  }
  Services services;
  Scene scene{"t", services};
};

TEST(RoomShape, FindsTheRoomAroundTheEyeThroughItsDoorwayAndWhatStandsInIt) {
  Fixture f;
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
  EXPECT_NEAR(0.95f, room.casters[0].bottom, 1e-4) << "the top is nearer the eye";
  EXPECT_NEAR(1, room.casters[0].halfX, 1e-4);
  EXPECT_NEAR(3, room.casters[0].z, 1e-4);
  EXPECT_NEAR(0, room.casters[1].bottom, 1e-4);
  EXPECT_EQ(1u, FindRoom(f.scene, {0, 2.5f, 0}, 1).casters.size());
}

TEST(RoomShape, NoRoomWithoutAFullBox) {
  Fixture f;
  f.scene.FindPath("West")->SetActive(false);
  EXPECT_FALSE(FindRoom(f.scene, {0, 2.5f, 0}, 16).found) << "a wall missing";
  EXPECT_FALSE(FindRoom(f.scene, {0, 8, 0}, 16).found) << "the eye above the ceiling";
}

}  // namespace
}  // namespace ts
