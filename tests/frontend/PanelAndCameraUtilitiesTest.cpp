/*
 * Tests small scene components one at a time: panel close buttons, a sign that faces the camera, a
 * free-flying camera and a viewport fitter. Build makes a fresh scene around a main camera, lets
 * the test add its objects, then wakes the behaviours; the test changes input, positions or screen
 * size and steps frames to see the result. Components that lack an object they need must throw
 * while the scene is being built, so those tests expect the exception from Build itself.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/BackControl.h"
#include "frontend/CameraFacing.h"
#include "frontend/CameraStableAspect.h"
#include "frontend/ExtendedFlycam.h"
#include "frontend/TextPanelManager.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "platform/Store.h"

namespace ts {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One scene built by a test: a view marked main and whatever the test adds, with the
// creation steps run as the loader runs them.
class UtilityTest : public ::testing::Test {
 protected:
  // Services keeps pointers to the fixture's own store and input, so a test can change an axis or
  // a key between frames and the components see it.
  UtilityTest() {
    services.store = &store;
    services.input = &input;
  }

  void Build(const std::function<void(Scene&)>& fill) {
    // The callback is copied into the loader, which then does not depend on the caller's argument
    // staying alive. Calling Build again replaces the previous engine and its scene.
    engine = std::make_unique<Engine>(
        services,
        [fill](const std::string& name, Services& s) {
          auto scene = std::make_unique<Scene>(name, s);
          SceneObject* cam = scene->CreateObject("maincamera");
          scene->Add<Camera>(cam)->main = true;
          fill(*scene);
          // Awake waits until the callback has added everything, so a component can find its
          // parent or a reference set after it was added. Components that are not behaviours are
          // skipped.
          for (Component* c : scene->components())
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->Awake();
          return scene;
        },
        "GameScene");
  }
  Scene& scene() { return engine->scene(); }
  SceneObject* Obj(const char* name) { return scene().Find(name); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }

  MemoryStore store;
  Input input;
  Services services;
  // Declared last so that it is destroyed first, while the store and input its scene uses still
  // exist.
  std::unique_ptr<Engine> engine;
};

TEST_F(UtilityTest, CloseButtonsHideThePanelTheyAreIn) {
  Build([](Scene& s) {
    SceneObject* ui = s.CreateObject("ui");
    SceneObject* text = s.CreateObject("painttext", ui);
    s.Add<TextPanelManager>(s.CreateObject("close", text));
    SceneObject* book = s.CreateObject("itembooktext", ui);
    s.Add<BackControl>(s.CreateObject("back", book));
  });
  scene().ComponentsOf<TextPanelManager>()[0]->CallStep("TextPanelOff");
  scene().ComponentsOf<BackControl>()[0]->CallStep("Back");
  for (const char* panel : {"painttext", "itembooktext"}) EXPECT_FALSE(Obj(panel)->activeSelf());
  // The button's own flag stays on even though its parent panel is now off; the panel's parent is
  // untouched as well.
  for (const char* kept : {"ui", "close", "back"}) EXPECT_TRUE(Obj(kept)->activeSelf()) << kept;
}

TEST_F(UtilityTest, ACloseButtonWithoutAPanelFailsAsItLoads) {
  // The button is created at the top of the scene, with no parent to close.
  EXPECT_THROW(Build([](Scene& s) { s.Add<TextPanelManager>(s.CreateObject("close")); }),
               std::logic_error);
  EXPECT_THROW(Build([](Scene& s) { s.Add<BackControl>(s.CreateObject("back")); }),
               std::logic_error);
}

TEST_F(UtilityTest, CameraFacingTurnsAboutTheVerticalOnly) {
  Build([](Scene& s) {
    SceneObject* sign = s.CreateObject("sign");
    sign->localPosition = {2, 1, 2};
    s.Add<CameraFacing>(sign);
  });
  struct Case {
    Vector3 camera;
    Vector3 forward;
  };
  // The expected forward is the direction from the sign to the camera with the height dropped. For
  // the first case (2,9,7) minus (2,1,2) is (0,8,5), which flattens to (0,0,1).
  for (Case c : {Case{{2, 9, 7}, {0, 0, 1}}, Case{{5, -3, 2}, {1, 0, 0}},
                 Case{{-1, 2.5f, -1}, {-0.7071068f, 0, -0.7071068f}}}) {
    Obj("maincamera")->localPosition = c.camera;
    Frames(1);
    Vector3 f = Obj("sign")->forward();
    Vector3 up = Obj("sign")->up();
    EXPECT_NEAR((f - c.forward).Length(), 0, 1e-4) << c.camera.x << "," << c.camera.z;
    EXPECT_NEAR((up - Vector3::Up()).Length(), 0, 1e-4) << "never tilts";
  }
}

TEST_F(UtilityTest, ExtendedFlycamPitchStopsAtStraightUpAndDown) {
  Build([](Scene& s) { s.Add<ExtendedFlycam>(s.Find("maincamera")); });
  auto* fly = scene().ComponentsOf<ExtendedFlycam>()[0];
  struct Case {
    float mouseY;
    float pitch;
    Vector3 forward;
  };
  for (Case c : {Case{1000, 90, {0, 1, 0}}, Case{-1000, -90, {0, -1, 0}}}) {
    for (int i = 0; i < 30; ++i) {
      // At 90 degrees per unit and second, one frame of 1000 asks for 1500 degrees, so the limit
      // is reached at once and the other frames keep pushing against it.
      input.SetAxis("Mouse Y", c.mouseY);
      Frames(1);
    }
    EXPECT_FLOAT_EQ(fly->rotationY(), c.pitch);
    EXPECT_NEAR((Obj("maincamera")->forward() - c.forward).Length(), 0, 1e-4);
  }
  // Pitch back from the limit answers at once: nothing was stored beyond it.
  input.SetAxis("Mouse Y", 10);
  Frames(1);
  // The last case left the pitch at -90, and one frame of 10 adds 15 degrees, giving -75. Had the
  // excess been kept, the view would still be stuck at the limit.
  EXPECT_NEAR(fly->rotationY(), -90 + 10 * 90 * kFrame, 1e-3);
}

TEST_F(UtilityTest, ExtendedFlycamMovesAtTheChosenSpeed) {
  Build([](Scene& s) { s.Add<ExtendedFlycam>(s.Find("maincamera")); });
  EXPECT_FALSE(input.cursorLocked);
  Frames(1);
  EXPECT_TRUE(input.cursorLocked) << "locked at scene start";

  // Key::A stands for "no modifier": the flycam ignores it.
  struct Case {
    Key key;
    float axisV, axisH;
    Vector3 perSecond;
  };
  const Case cases[] = {
      {Key::A, 1, 0, {0, 0, 10}},
      {Key::LeftShift, 1, 0, {0, 0, 30}},
      {Key::RightControl, 0, 1, {2.5f, 0, 0}},
      {Key::Q, 0, 0, {0, 4, 0}},
      {Key::E, 0, -1, {-10, -4, 0}},
  };
  for (const Case& c : cases) {
    SceneObject* cam = Obj("maincamera");
    // Starting from the origin and running 60 frames makes the final position equal to the speed
    // per second.
    cam->localPosition = {};
    input.SetKey(c.key, true);
    input.SetAxis("Vertical", c.axisV);
    input.SetAxis("Horizontal", c.axisH);
    Frames(60);
    // Released before the next row, or its modifier would also act on the following speeds.
    input.SetKey(c.key, false);
    EXPECT_NEAR((cam->position() - c.perSecond).Length(), 0, 1e-3)
        << c.perSecond.x << "," << c.perSecond.y << "," << c.perSecond.z;
  }
  input.SetAxis("Vertical", 0);
  input.SetAxis("Horizontal", 0);

  input.SetKey(Key::End, true);
  Frames(1);
  EXPECT_FALSE(input.cursorLocked);
  Frames(1);
  EXPECT_FALSE(input.cursorLocked) << "held, not pressed again";
  // Letting go and pressing again counts as a new press even with no frame in between, so the lock
  // toggles back.
  input.SetKey(Key::End, false);
  input.SetKey(Key::End, true);
  Frames(1);
  EXPECT_TRUE(input.cursorLocked);
}

TEST_F(UtilityTest, CameraStableAspectFitsThePortraitReference) {
  struct Case {
    int sw, sh;
    Rect rect;
  };
  const Case cases[] = {
      {1080, 1920, {0, 0, 1, 1}},           // the reference itself
      {1080, 2400, {0, 0.1f, 1, 0.8f}},     // narrower: bars above and below
      {720, 1280, {0, 0, 1, 1}},            // same aspect, fewer pixels
      {1440, 1920, {0.125f, 0, 0.75f, 1}},  // wider: bars left and right
      {1920, 1080, {0.341797f, 0, 0.316406f, 1}},
  };
  for (const Case& c : cases) {
    // The size must be set before Build, because the fit is expected during creation and no frame
    // is run here.
    services.screenWidth = c.sw;
    services.screenHeight = c.sh;
    // The reference aspect is 1080 / 1920 = 0.5625. At 1080x2400 the screen's is 0.45, so the
    // height is 0.45 / 0.5625 = 0.8 with 0.1 left above and below. At 1440x1920 it is 0.75, so the
    // width is 0.5625 / 0.75 = 0.75 with 0.125 on each side.
    Build([](Scene& s) { s.Add<CameraStableAspect>(s.Find("maincamera")); });
    const Camera* cam = Obj("maincamera")->GetComponent<Camera>();
    EXPECT_NEAR(cam->rect.x, c.rect.x, 1e-5) << c.sw << "x" << c.sh;
    EXPECT_NEAR(cam->rect.y, c.rect.y, 1e-5) << c.sw << "x" << c.sh;
    EXPECT_NEAR(cam->rect.width, c.rect.width, 1e-5) << c.sw << "x" << c.sh;
    EXPECT_NEAR(cam->rect.height, c.rect.height, 1e-5) << c.sw << "x" << c.sh;
    // The fitted viewport always has the reference aspect.
    EXPECT_NEAR(cam->rect.width * c.sw / (cam->rect.height * c.sh), 1080.0f / 1920, 1e-4);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9.6f);
  }
}

TEST_F(UtilityTest, CameraStableAspectRefitsOnlyWhenTheScreenChanges) {
  Build([](Scene& s) {
    SceneObject* ui = s.CreateObject("uicamera");
    s.Add<Camera>(ui)->ui = true;
    // The fitter's object has no camera of its own, so the reference has to be set here, before
    // Awake runs.
    s.Add<CameraStableAspect>(s.CreateObject("fitter"))->refCamera = ui->GetComponent<Camera>();
  });
  Camera* cam = Obj("uicamera")->GetComponent<Camera>();
  EXPECT_EQ(cam->rect, (Rect{0, 0, 1, 1}));

  // A deliberately wrong rectangle acts as a marker: any refit would overwrite it.
  cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};
  Frames(3);
  EXPECT_EQ(cam->rect, (Rect{0.5f, 0.5f, 0.5f, 0.5f})) << "same screen: nothing to do";

  services.screenHeight = 2400;
  Frames(1);
  EXPECT_NEAR(cam->rect.y, 0.1f, 1e-6);
  EXPECT_NEAR(cam->rect.height, 0.8f, 1e-6);
}

TEST_F(UtilityTest, CameraStableAspectNeedsACamera) {
  // The scene does have a main camera, but the component must not fall back on it.
  EXPECT_THROW(Build([](Scene& s) { s.Add<CameraStableAspect>(s.CreateObject("alone")); }),
               std::logic_error);
}

}  // namespace
}  // namespace ts
