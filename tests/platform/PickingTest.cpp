#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/EngineComponents.h"
#include "platform/Picking.h"
#include "platform/Scene.h"

namespace ts {
namespace {

constexpr Vector2 kCentre{540, 960};

// A view at the origin looking along +z over a full 1080 x 1920 screen, a small box on
// the centre ray at z = 5 under a shelf, and a wide wall behind it at z = 10.
struct Room {
  Room() {
    view = scene.Add<Camera>(scene.CreateObject("View"));
    wall = AddArea(scene.CreateObject("Wall"), {0, 0, 10}, {20, 20, 1});
    shelf = scene.CreateObject("Shelf");
    box = AddArea(scene.CreateObject("Box", shelf), {0, 0, 5}, {1, 1, 1});
  }

  TouchArea* AddArea(SceneObject* o, Vector3 position, Vector3 size) {
    o->localPosition = position;
    auto* area = scene.Add<TouchArea>(o);
    area->size = size;
    return area;
  }
  UIElement* AddUi(const char* name, Rect rect) {
    auto* ui = scene.Add<UIElement>(scene.CreateObject(name));
    ui->rect = rect;
    return ui;
  }
  std::string NameAt(Vector2 screen) const {
    PickResult hit = Pick(scene, screen);
    return hit ? hit.object()->name() : "nothing";
  }

  Services services;
  Scene scene{"t", services};
  Camera* view;
  TouchArea* wall;
  SceneObject* shelf;
  TouchArea* box;
};

// Tests that change the room before picking make their own; the rest share this one.
class PickingTest : public ::testing::Test, protected Room {};

TEST(Picking, NearestEnabledAreaOfAnActiveObjectTakesTheTouch) {
  struct Case {
    const char* name;
    std::function<void(Room&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"nearest of two on one ray", [](Room&) {}, "Box"},
      {"inactive parent hides the area", [](Room& t) { t.shelf->SetActive(false); }, "Wall"},
      {"inactive object", [](Room& t) { t.box->gameObject()->SetActive(false); }, "Wall"},
      {"disabled area", [](Room& t) { t.box->enabled = false; }, "Wall"},
      {"area behind the view",
       [](Room& t) {
         t.box->gameObject()->localPosition = {0, 0, -5};
       },
       "Wall"},
      {"the ray follows the view's turn",
       [](Room& t) {
         t.view->gameObject()->SetLocalEulerAngles({0, 180, 0});
         t.box->gameObject()->localPosition = {0, 0, -5};
       },
       "Box"},
      {"the box lies in the object's own space",
       [](Room& t) {
         // Turned to face +x, the box's local -z offset lands back on the centre ray.
         SceneObject* o = t.box->gameObject();
         o->localPosition = {2, 0, 5};
         o->SetLocalEulerAngles({0, 90, 0});
         t.box->center = {0, 0, -2};
       },
       "Box"},
      {"off-centre box missed",
       [](Room& t) {
         t.box->gameObject()->localPosition = {2, 0, 5};
       },
       "Wall"},
      {"scaled object grows its box",
       [](Room& t) {
         SceneObject* o = t.box->gameObject();
         o->localPosition = {2, 0, 5};
         o->localScale = {5, 1, 1};
       },
       "Box"},
      // Rooms on a 10-unit grid: the wall at z = 10 stands in the next room, and the box
      // only while it stays within this room's walls (at z = 5, a door in them).
      {"a door in the room's wall still takes it", [](Room& t) { t.services.roomGrid = 10; }, "Box"},
      {"the next room's area is out of reach",
       [](Room& t) {
         t.services.roomGrid = 10;
         t.box->gameObject()->localPosition = {0, 0, 6};
       },
       "nothing"},
      {"the eye's room, wherever it stands",
       [](Room& t) {
         t.services.roomGrid = 10;
         t.view->gameObject()->localPosition = {0, 0, 8};
       },
       "Wall"},
      {"no active view", [](Room& t) { t.view->gameObject()->SetActive(false); }, "nothing"},
      {"a UI camera is never the view", [](Room& t) { t.view->ui = true; }, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room fresh;
    c.change(fresh);
    EXPECT_EQ(c.expected, fresh.NameAt(kCentre));
  }
}

TEST_F(PickingTest, NearestWinsWhateverTheSceneOrder) {
  // The wall comes first in scene order; a box added after it further away loses.
  TouchArea* far = AddArea(scene.CreateObject("Far"), {0, 0, 20}, {1, 1, 1});
  PickResult hit = Pick(scene, kCentre);
  EXPECT_EQ(box, hit.area);
  EXPECT_NE(far, hit.area);
  // From the near plane (0.1) to the box's front face (4.5).
  EXPECT_NEAR(4.4f, hit.distance, 1e-3);
}

TEST(Picking, UiOverTouchAreas) {
  struct Case {
    const char* name;
    std::function<void(UIElement&)> setUp;
    const char* expected;
  };
  const Case cases[] = {
      {"image blocks", [](UIElement& e) { e.image = true; }, "Panel"},
      {"button blocks", [](UIElement& e) { e.button = true; }, "Panel"},
      {"pass-through image lets the touch through",
       [](UIElement& e) {
         e.image = true;
         e.passThrough = true;
       },
       "Box"},
      {"text alone never blocks", [](UIElement& e) { e.text = "Look closer"; }, "Box"},
      {"hidden image does not block",
       [](UIElement& e) {
         e.image = true;
         e.gameObject()->SetActive(false);
       },
       "Box"},
      {"image elsewhere",
       [](UIElement& e) {
         e.image = true;
         e.rect = {0, 0, 1080, 400};
       },
       "Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Room fresh;
    UIElement* panel = fresh.AddUi("Panel", {440, 860, 200, 200});
    c.setUp(*panel);
    EXPECT_EQ(c.expected, fresh.NameAt(kCentre));
  }
}

TEST_F(PickingTest, LaterUiElementIsOnTop) {
  UIElement* under = AddUi("Under", {0, 0, 1080, 1920});
  UIElement* over = AddUi("Over", {500, 900, 100, 100});
  UIElement* text = AddUi("Caption", {0, 0, 1080, 1920});
  under->image = over->button = true;
  text->text = "on top, but only a text";
  EXPECT_EQ("Over", NameAt(kCentre));
  EXPECT_EQ("Under", NameAt({100, 100}));
  EXPECT_EQ(over, TopmostUiAt(scene, {550, 950}));
}

TEST(Picking, UiCameraViewportMapsScreenToReference) {
  struct Case {
    const char* name;
    int screenWidth, screenHeight;
    Rect uiRect;  // normalised, origin bottom left
    Vector2 screen, reference;
  };
  const Case cases[] = {
      {"full screen", 1080, 1920, {0, 0, 1, 1}, {540, 960}, {540, 960}},
      {"half size screen", 540, 960, {0, 0, 1, 1}, {270, 480}, {540, 960}},
      // A taller phone, the layout kept to the top 1920 rows: the bar is at the bottom.
      {"letterbox at the bottom", 1080, 2400, {0, 0.2f, 1, 0.8f}, {100, 10}, {100, 10}},
      {"letterbox at the top", 1080, 2400, {0, 0, 1, 0.8f}, {100, 490}, {100, 10}},
      {"pillarbox", 1440, 1920, {0.125f, 0, 0.75f, 1}, {180 + 540, 960}, {540, 960}},
      {"scaled letterbox", 540, 1200, {0, 0.1f, 1, 0.8f}, {54, 120 + 96}, {108, 192}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Services s;
    s.screenWidth = c.screenWidth;
    s.screenHeight = c.screenHeight;
    Scene sc("t", s);
    auto* ui = sc.Add<Camera>(sc.CreateObject("UICamera"));
    ui->ui = true;
    ui->rect = c.uiRect;
    Vector2 ref = ScreenToReference(sc, c.screen);
    EXPECT_NEAR(c.reference.x, ref.x, 1e-3);
    EXPECT_NEAR(c.reference.y, ref.y, 1e-3);
    Vector2 back = ReferenceToScreen(sc, c.reference);
    EXPECT_NEAR(c.screen.x, back.x, 1e-3);
    EXPECT_NEAR(c.screen.y, back.y, 1e-3);
  }
}

TEST_F(PickingTest, LetterboxBarsAreOutsideTheUi) {
  services.screenHeight = 2400;
  auto* uiCam = scene.Add<Camera>(scene.CreateObject("UICamera"));
  uiCam->ui = true;
  uiCam->rect = {0, 0.1f, 1, 0.8f};  // rows 240 .. 2160
  UIElement* corner = AddUi("Corner", {0, 0, 100, 100});
  corner->image = true;
  EXPECT_EQ("Corner", NameAt({50, 250}));
  // The same reference point on a naive full-screen mapping lies in the bar.
  EXPECT_NE("Corner", NameAt({50, 230}));
}

TEST_F(PickingTest, TouchOutsideTheViewportReachesNothing) {
  // The view covers the top half of the screen only.
  view->rect = {0, 0.5f, 1, 0.5f};
  EXPECT_EQ("Box", NameAt({540, 480})) << "the viewport's centre looks down the view's axis";
  EXPECT_EQ("nothing", NameAt({540, 1440}));
  EXPECT_EQ("nothing", NameAt({540, 961}));
  EXPECT_EQ("nothing", NameAt({-1, 480}));
}

TEST_F(PickingTest, ProjectToScreenIsThePickInverse) {
  Vector2 screen;
  ASSERT_TRUE(ProjectToScreen(scene, {0, 0, 5}, screen));
  EXPECT_NEAR(540, screen.x, 1e-2);
  EXPECT_NEAR(960, screen.y, 1e-2);
  // A point to the right and above appears right of and above the centre; picking there
  // finds an area put at that point.
  ASSERT_TRUE(ProjectToScreen(scene, {1.5f, 2, 8}, screen));
  EXPECT_GT(screen.x, 540);
  EXPECT_LT(screen.y, 960);
  AddArea(scene.CreateObject("Marker"), {1.5f, 2, 8}, {0.2f, 0.2f, 0.2f});
  EXPECT_EQ("Marker", NameAt(screen));
  EXPECT_FALSE(ProjectToScreen(scene, {0, 0, -5}, screen)) << "behind the view";
  EXPECT_FALSE(ProjectToScreen(scene, {100, 0, 5}, screen)) << "outside the view";
}

TEST_F(PickingTest, LensShiftMovesWhereTouchesLandWithThePicture) {
  // A shifted lens moves every point up by the shift (in half view heights): a marker
  // drawn near the top or bottom edge takes a touch there, and only with the shift.
  view->fieldOfView = 60;
  view->lensShift = 0.3f;
  const float t = std::tan(30 * kDeg2Rad), z = 6;
  for (float ndc : {0.95f, -0.95f}) {
    SCOPED_TRACE(ndc);
    SceneObject* o = scene.CreateObject("Marker");
    AddArea(o, {0, (ndc - view->lensShift) * z * t, z}, {0.1f, 0.1f, 0.1f});
    const Vector2 drawn{540, (1 - ndc) / 2 * 1920};
    Vector2 screen;
    ASSERT_TRUE(ProjectToScreen(scene, o->localPosition, screen));
    EXPECT_NEAR(drawn.y, screen.y, 0.5f);
    EXPECT_EQ("Marker", NameAt(drawn));
    view->lensShift = 0;
    EXPECT_EQ("Wall", NameAt(drawn)) << "without the shift the marker is elsewhere";
    view->lensShift = 0.3f;
    o->SetActive(false);
  }
}

}  // namespace
}  // namespace ts
