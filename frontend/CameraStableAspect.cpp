/*
 * Fits refCamera's viewport to the width:height aspect, centred on the screen. Awake settles the
 * camera and fits it once; Update then compares the screen with the size UpdateCamera last
 * recorded and refits only when they differ.
 */
#include "frontend/CameraStableAspect.h"

#include <stdexcept>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

void CameraStableAspect::Fields(FieldVisitor& v) {
  v.Field("refCamera", refCamera);
  v.Field("width", width);
  v.Field("height", height);
  v.Field("pixelPerUnit", pixelPerUnit);
}

void CameraStableAspect::Awake() {
  // A camera set in the scene wins over one on the same object.
  if (!refCamera) refCamera = gameObject()->GetComponent<Camera>();
  if (!refCamera)
    throw std::logic_error("CameraStableAspect on '" + gameObject()->Path() +
                           "': no refCamera and no camera on the same object");
  UpdateCamera();
}

void CameraStableAspect::Update() { UpdateCameraWithCheck(); }

void CameraStableAspect::UpdateCameraWithCheck() {
  const Services& s = services();
  if (m_width != s.screenWidth || m_height != s.screenHeight) UpdateCamera();
}

void CameraStableAspect::UpdateCamera() {
  const Services& s = services();
  const float sw = static_cast<float>(s.screenWidth);
  const float sh = static_cast<float>(s.screenHeight);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  const float screenAspect = sw / sh;
  const float targetAspect = w / h;

  Rect viewport;
  // For 1080x1920 on a 1080x2400 screen v is 1920 / 2400 = 0.8, leaving bars of 0.1 above and
  // below.
  if (screenAspect < targetAspect) {
    const float v = h / (sh * w / sw);
    viewport = {0, (1 - v) * 0.5f, 1, v};
  } else {
    // On a 1200x1600 screen u is 1080 / 1440 = 0.75, leaving 0.125 on each side.
    const float u = w / (sw * h / sh);
    viewport = {(1 - u) * 0.5f, 0, u, 1};
  }
  refCamera->rect = viewport;
  // Both viewports have the reference aspect, so the same half height shows exactly the
  // reference frame in either case.
  refCamera->orthographicSize = h * 0.5f / pixelPerUnit;
  m_width = s.screenWidth;
  m_height = s.screenHeight;
}

}  // namespace ts
