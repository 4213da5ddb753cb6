#include <gtest/gtest.h>

#include <cmath>

#include "platform/Scene.h"

namespace ts {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
  EXPECT_NEAR(expected.x, actual.x, tolerance);
  EXPECT_NEAR(expected.y, actual.y, tolerance);
  EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Two quaternions are the same rotation when they turn every axis the same way (q and -q
// included).
void ExpectSameRotation(Quaternion a, Quaternion b, float tolerance = 1e-4f) {
  for (Vector3 axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()})
    ExpectNear(a * axis, b * axis, tolerance);
}

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

class Transform : public ::testing::Test {
 protected:
  Services services;
  Scene scene{"t", services};
};

TEST(Euler, RoundTripsGiveTheSameRotation) {
  struct Case {
    Vector3 euler;
    bool unique;  // |x| < 90: the angles themselves come back, wrapped to [0, 360)
  };
  const Case cases[] = {
      {{0, 0, 0}, true},
      {{30, 0, 0}, true},
      {{0, 45, 0}, true},
      {{0, 0, 60}, true},
      {{10, 20, 30}, true},
      {{-30, 200, 45}, true},
      {{-45, -90, -135}, true},
      {{89, 10, 10}, true},
      {{0, 359.5f, 0}, true},
      {{0, -0.25f, 0}, true},
      {{90, 30, 0}, false},
      {{-90, 45, 20}, false},
      {{120, 10, 0}, false},
      {{180, 0, 0}, false},
      {{270, 90, 0}, false},
      {{45, 720, -360}, true},
      // Close to +-90 pitch, where yaw and roll nearly share an axis.
      {{89.9f, 10, 40}, true},
      {{90.26f, 304.7f, 1.7f}, false},
      {{-89.8f, 20, 60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    Quaternion q = Quaternion::Euler(c.euler);
    Vector3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    ExpectSameRotation(q, Quaternion::Euler(back), 1e-4f);
    if (c.unique) {
      // Compare on the circle: 359.9999 and 0 are the same angle.
      Vector3 want{Wrap(c.euler.x), Wrap(c.euler.y), Wrap(c.euler.z)};
      for (auto [w, got] : {std::pair{want.x, back.x}, {want.y, back.y}, {want.z, back.z}}) {
        float diff = std::fabs(w - got);
        EXPECT_LT(std::min(diff, 360.0f - diff), 1e-2f) << w << " came back as " << got;
      }
    }
  }
}

TEST(Euler, AppliesZThenXThenY) {
  // Roll 90 turns right to up; pitch 90 then turns up to forward; yaw 90 then turns
  // forward to right. Any other order ends elsewhere.
  Quaternion q = Quaternion::Euler({90, 90, 90});
  ExpectNear(Vector3::Right(), q * Vector3::Right());
  // Pitch 90 alone looks down; yaw 90 alone faces +x.
  ExpectNear({0, -1, 0}, Quaternion::Euler({90, 0, 0}) * Vector3::Forward());
  ExpectNear({1, 0, 0}, Quaternion::Euler({0, 90, 0}) * Vector3::Forward());
}

TEST_F(Transform, FourQuarterTurnsReturnToYawZero) {
  SceneObject* cam = scene.CreateObject("cam");
  for (float step : {90.0f, -90.0f}) {
    cam->localRotation = Quaternion::Identity();
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
      cam->Rotate({0, step, 0});
      float yaw = cam->localEulerAngles().y;
      EXPECT_GE(yaw, 0.0f);
      EXPECT_LT(yaw, 360.0f);
      seen.push_back(yaw);
    }
    if (step > 0) {
      EXPECT_NEAR(seen[0], 90, 1e-3);
      EXPECT_NEAR(seen[1], 180, 1e-3);
      EXPECT_NEAR(seen[2], 270, 1e-3);
    } else {
      EXPECT_NEAR(seen[0], 270, 1e-3);
      EXPECT_NEAR(seen[1], 180, 1e-3);
      EXPECT_NEAR(seen[2], 90, 1e-3);
    }
    // Back at the start: yaw 0, never 360.
    EXPECT_NEAR(seen[3], 0, 1e-3);
  }
}

TEST_F(Transform, ManyTurnsKeepYawOnTheQuarterGrid) {
  // A long play turns hundreds of times; rounding must not drift off 0/90/180/270.
  SceneObject* cam = scene.CreateObject("cam");
  for (int i = 1; i <= 1000; ++i) {
    cam->Rotate({0, (i % 3 == 0) ? -90.0f : 90.0f, 0});
    float yaw = cam->localEulerAngles().y;
    ASSERT_LT(yaw, 360.0f);
    float off = std::fmod(yaw + 45.0f, 90.0f) - 45.0f;
    ASSERT_NEAR(off, 0, 1e-2) << "after " << i << " turns, yaw " << yaw;
  }
}

TEST_F(Transform, TranslateAlongOwnOrWorldAxes) {
  SceneObject* o = scene.CreateObject("o");
  o->SetLocalEulerAngles({0, 90, 0});  // facing +x
  o->Translate({0, 0, 10});
  ExpectNear({10, 0, 0}, o->position());
  o->Translate({0, 0, 10}, Space::World);
  ExpectNear({10, 0, 10}, o->position());

  // Under a turned, scaled parent: own axes are the object's world axes, and a step of 1
  // is 1 world unit whatever the parent's scale.
  SceneObject* parent = scene.CreateObject("parent");
  parent->localPosition = {5, 0, 0};
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->localScale = {2, 2, 2};
  SceneObject* child = scene.CreateObject("child", parent);
  child->SetLocalEulerAngles({0, 90, 0});  // world yaw 180, facing -z
  child->Translate({0, 0, 1});
  ExpectNear({5, 0, -1}, child->position());
  child->Translate({1, 0, 0}, Space::World);
  ExpectNear({6, 0, -1}, child->position());
}

TEST_F(Transform, WorldValuesUnderATurnedScaledParent) {
  SceneObject* parent = scene.CreateObject("parent");
  parent->localPosition = {1, 2, 3};
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->localScale = {2, 3, 4};
  SceneObject* child = scene.CreateObject("child", parent);
  child->localPosition = {0, 1, 1};
  child->SetLocalEulerAngles({0, 90, 0});

  // Scale first (0, 3, 4), then the parent's turn sends +z to +x, then its position.
  ExpectNear({5, 5, 3}, child->position());
  EXPECT_NEAR(180, child->eulerAngles().y, 1e-3);
  ExpectNear({0, 0, -1}, child->forward());

  // A grandchild follows the whole chain: (0, 0, 2) in the child is (2, 1, 1) in the
  // parent, which scales to (4, 3, 4) and turns to (4, 3, -4).
  SceneObject* grandchild = scene.CreateObject("grandchild", child);
  grandchild->localPosition = {0, 0, 2};
  ExpectNear({5, 5, -1}, grandchild->position());

  // Setting world values and reading them back gives the same values.
  child->SetPosition({-4, 0, 7});
  ExpectNear({-4, 0, 7}, child->position());
  Quaternion want = Quaternion::Euler({20, 30, 0});
  child->SetRotation(want);
  ExpectSameRotation(want, child->rotation());
}

TEST_F(Transform, ForwardUpRightFollowTheRotation) {
  SceneObject* o = scene.CreateObject("o");
  struct Case {
    Vector3 euler, forward, up, right;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
      {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
      {{0, 270, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    o->SetLocalEulerAngles(c.euler);
    ExpectNear(c.forward, o->forward());
    ExpectNear(c.up, o->up());
    ExpectNear(c.right, o->right());
    // Left-handed: right x up is forward.
    ExpectNear(o->forward(), Cross(o->right(), o->up()));
  }
}

TEST_F(Transform, LookAtPointsForwardAtTheTarget) {
  SceneObject* parent = scene.CreateObject("parent");
  parent->SetLocalEulerAngles({0, 45, 10});
  SceneObject* o = scene.CreateObject("o", parent);
  o->localPosition = {1, 2, 3};
  Vector3 from = o->position();

  struct Case {
    Vector3 target;
  };
  const Case cases[] = {{from + Vector3{0, 0, 5}},  {from + Vector3{5, 0, 0}},
                        {from + Vector3{0, -3, 4}}, {from + Vector3{-2, 1, -7}},
                        {from + Vector3{0, 6, 0}},  {from + Vector3{0, -6, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y << ", " << c.target.z);
    o->LookAt(c.target);
    ExpectNear((c.target - from).Normalized(), o->forward());
    // The frame stays orthonormal, and up leans to the world's up unless looking along it.
    EXPECT_NEAR(0, Dot(o->forward(), o->up()), 1e-4);
    EXPECT_NEAR(1, o->up().Length(), 1e-4);
    if (std::fabs(o->forward().y) < 0.99f) {
      EXPECT_GT(o->up().y, 0);
      EXPECT_NEAR(0, o->right().y, 1e-4);
    }
  }
  ExpectNear(from, o->position());

  // Looking at the point it stands on changes nothing.
  Quaternion before = o->rotation();
  o->LookAt(from);
  ExpectSameRotation(before, o->rotation());

  // A level look to the east reads as yaw 90.
  SceneObject* cam = scene.CreateObject("cam");
  cam->LookAt({10, 0, 0});
  EXPECT_NEAR(90, cam->eulerAngles().y, 1e-3);
  EXPECT_NEAR(0, cam->eulerAngles().x, 1e-3);
}

}  // namespace
}  // namespace ts
