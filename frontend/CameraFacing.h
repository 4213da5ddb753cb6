#pragma once

#include "platform/Component.h"

namespace ts {

class Camera;

// Keeps a flat picture or sign turned towards the main camera, about the vertical only.
class CameraFacing : public Behaviour {
 public:
  static constexpr const char* kTypeName = "CameraFacing";
  const char* TypeName() const override { return kTypeName; }

  void Awake() override;
  void Update() override;

 private:
  Camera* m_cameraToLookAt = nullptr;
};

}  // namespace ts
