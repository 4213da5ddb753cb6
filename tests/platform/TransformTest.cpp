#include <gtest/gtest.h>

#include "platform/Scene.h"

namespace ts {
namespace {

TEST(Transform, FourQuarterTurnsReturnToYawZero) {
  Services services;
  Scene scene("t", services);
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

}  // namespace
}  // namespace ts
