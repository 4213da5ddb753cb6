/*
 * Each Update turns the camera first and moves it second, so the movement axes follow the
 * direction looked at in that same frame. Start locks the cursor, the yaw and pitch add up from
 * zero, and every rate is multiplied by the frame time.
 */
#include "frontend/ExtendedFlycam.h"

#include <algorithm>

#include "platform/Scene.h"

namespace ts {

void ExtendedFlycam::Fields(FieldVisitor& v) {
  v.Field("cameraSensitivity", cameraSensitivity);
  v.Field("climbSpeed", climbSpeed);
  v.Field("normalMoveSpeed", normalMoveSpeed);
  v.Field("slowMoveFactor", slowMoveFactor);
  v.Field("fastMoveFactor", fastMoveFactor);
}

void ExtendedFlycam::Start() { services().input->cursorLocked = true; }

void ExtendedFlycam::Update() {
  Input& input = *services().input;
  const float dt = services().deltaTime;
  SceneObject* self = gameObject();

  m_rotationX += input.GetAxis("Mouse X") * cameraSensitivity * dt;
  m_rotationY += input.GetAxis("Mouse Y") * cameraSensitivity * dt;
  // Never past straight up or straight down.
  m_rotationY = std::clamp(m_rotationY, -90.0f, 90.0f);
  // The yaw stands on the left about the fixed up axis and the pitch on the right, so looking up
  // or down never rolls the horizon.
  self->localRotation = Quaternion::AngleAxis(m_rotationX, Vector3::Up()) *
                        Quaternion::AngleAxis(m_rotationY, {-1, 0, 0});

  float speed = normalMoveSpeed;
  // Shift is tested first and wins when Control is held too: 10 * 3 = 30, against 10 * 0.25 = 2.5.
  // Climbing ignores both.
  if (input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift)) {
    speed = normalMoveSpeed * fastMoveFactor;
  } else if (input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl)) {
    speed = normalMoveSpeed * slowMoveFactor;
  }
  Vector3 p = self->position();
  p += self->forward() * speed * input.GetAxis("Vertical") * dt;
  p += self->right() * speed * input.GetAxis("Horizontal") * dt;
  if (input.GetKey(Key::Q)) p += self->up() * climbSpeed * dt;
  if (input.GetKey(Key::E)) p -= self->up() * climbSpeed * dt;
  self->SetPosition(p);

  if (input.GetKeyDown(Key::End)) input.cursorLocked = !input.cursorLocked;
}

}  // namespace ts
