#include "frontend/CameraFacing.h"

#include <stdexcept>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

void CameraFacing::Awake() {
  m_cameraToLookAt = scene().mainCamera();
  if (!m_cameraToLookAt)
    throw std::logic_error("CameraFacing on '" + gameObject()->Path() +
                           "': the scene has no main camera to face");
}

void CameraFacing::Update() {
  Vector3 c = m_cameraToLookAt->gameObject()->position();
  SceneObject* self = gameObject();
  Vector3 p = self->position();
  // The camera's height is ignored so that the object never tilts.
  self->LookAt({c.x, p.y, c.z}, Vector3::Up());
}

}  // namespace ts
