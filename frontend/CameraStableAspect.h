#pragma once

#include "platform/Component.h"

namespace ts {

class Camera;

// Fits a camera's viewport to the portrait reference resolution on any screen: bars above
// and below on a narrower screen, left and right on a wider one. Refits when the screen
// size changes.
class CameraStableAspect : public Behaviour {
 public:
  static constexpr const char* kTypeName = "CameraStableAspect";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  void Awake() override;
  void Update() override;

  Camera* refCamera = nullptr;
  int width = 1080;
  int height = 1920;
  float pixelPerUnit = 100;

 private:
  void UpdateCamera();
  void UpdateCameraWithCheck();

  int m_width = -1;  // screen size last fitted; -1 means never
  int m_height = -1;
};

}  // namespace ts
