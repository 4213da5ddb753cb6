#pragma once

#include "platform/Component.h"

namespace ts {

// A development aid: flies the camera it sits on with mouse look, the movement axes,
// Shift (fast), Control (slow), Q and E (climb and sink); End toggles the cursor lock.
class ExtendedFlycam : public Behaviour {
 public:
  static constexpr const char* kTypeName = "ExtendedFlycam";
  const char* TypeName() const override { return kTypeName; }
  void Fields(FieldVisitor& v) override;

  void Start() override;
  void Update() override;

  float cameraSensitivity = 90;
  float climbSpeed = 4;
  float normalMoveSpeed = 10;
  float slowMoveFactor = 0.25f;
  float fastMoveFactor = 3;

  float rotationX() const { return m_rotationX; }
  float rotationY() const { return m_rotationY; }

 private:
  float m_rotationX = 0;  // accumulated yaw, degrees
  float m_rotationY = 0;  // accumulated pitch, degrees
};

}  // namespace ts
