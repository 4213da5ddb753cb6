#include "platform/Picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

SceneObject* PickResult::object() const {
  if (ui) return ui->gameObject();
  if (area) return area->gameObject();
  return nullptr;
}

Rect ViewportPixels(const Camera& camera, int sw, int sh) {
  const Rect& r = camera.rect;
  return {r.x * sw, (1.0f - r.y - r.height) * sh, r.width * sw, r.height * sh};
}

namespace {

Rect UiPixels(const Scene& scene) {
  const Services& s = scene.services();
  if (const Camera* ui = scene.UiCamera()) return ViewportPixels(*ui, s.screenWidth, s.screenHeight);
  return {0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}

bool RayBox(Vector3 origin, Vector3 dir, Vector3 center, Vector3 size, float& tHit) {
  float tMin = -std::numeric_limits<float>::infinity();
  float tMax = std::numeric_limits<float>::infinity();
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {dir.x, dir.y, dir.z};
  const float lo[3] = {center.x - size.x / 2, center.y - size.y / 2, center.z - size.z / 2};
  const float hi[3] = {center.x + size.x / 2, center.y + size.y / 2, center.z + size.z / 2};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return false;
  }
  if (tMax < 0) return false;
  tHit = std::max(tMin, 0.0f);
  return true;
}

}  // namespace

Vector2 ScreenToReference(const Scene& scene, Vector2 p) {
  Rect px = UiPixels(scene);
  return {(p.x - px.x) / px.width * kReferenceWidth, (p.y - px.y) / px.height * kReferenceHeight};
}

Vector2 ReferenceToScreen(const Scene& scene, Vector2 p) {
  Rect px = UiPixels(scene);
  return {px.x + p.x / kReferenceWidth * px.width, px.y + p.y / kReferenceHeight * px.height};
}

UIElement* TopmostUiAt(const Scene& scene, Vector2 ref) {
  UIElement* top = nullptr;
  for (Component* c : scene.components()) {
    auto* ui = dynamic_cast<UIElement*>(c);
    if (ui && ui->BlocksTouches() && ui->rect.Contains(ref) &&
        ui->gameObject()->activeInHierarchy())
      top = ui;
  }
  return top;
}

// How far a ray from the eye goes before it leaves the eye's room, through a wall or a
// doorway: the doors' own touch areas stand in the wall, a little either side of it.
float RoomExit(float grid, Vector3 eye, Vector3 dir) {
  constexpr float kWallSlack = 0.3f;
  float exit = std::numeric_limits<float>::infinity();
  if (grid <= 0) return exit;
  const float half = grid / 2 + kWallSlack;
  const float centre[2] = {std::round(eye.x / grid) * grid, std::round(eye.z / grid) * grid};
  const float from[2] = {eye.x, eye.z}, along[2] = {dir.x, dir.z};
  for (int k = 0; k < 2; ++k) {
    if (along[k] > 0) exit = std::min(exit, (centre[k] + half - from[k]) / along[k]);
    if (along[k] < 0) exit = std::min(exit, (centre[k] - half - from[k]) / along[k]);
  }
  return exit;
}

PickResult Pick(const Scene& scene, Vector2 screen) {
  PickResult result;
  Vector2 ref = ScreenToReference(scene, screen);
  if (ref.x >= 0 && ref.y >= 0 && ref.x < kReferenceWidth && ref.y < kReferenceHeight) {
    if (UIElement* ui = TopmostUiAt(scene, ref)) {
      result.ui = ui;
      return result;
    }
  }
  const Camera* view = scene.ActiveView();
  if (!view) return result;
  const Services& s = scene.services();
  Rect vp = ViewportPixels(*view, s.screenWidth, s.screenHeight);
  if (!vp.Contains(screen) || vp.width <= 0 || vp.height <= 0) return result;
  float nx = (screen.x - vp.x) / vp.width * 2 - 1;
  float ny = 1 - (screen.y - vp.y) / vp.height * 2;
  Matrix4 inv = (view->Projection(vp.width / vp.height) * view->View()).Inverse();
  Vector3 nearP = inv.MultiplyPoint({nx, ny, -1});
  Vector3 farP = inv.MultiplyPoint({nx, ny, 1});
  Vector3 dir = (farP - nearP).Normalized();

  float best = RoomExit(s.roomGrid, nearP, dir);
  for (Component* c : scene.components()) {
    auto* area = dynamic_cast<TouchArea*>(c);
    if (!area || !area->enabled || !area->gameObject()->activeInHierarchy()) continue;
    Matrix4 toLocal = area->gameObject()->LocalToWorld().Inverse();
    Vector3 lo = toLocal.MultiplyPoint(nearP);
    Vector3 ld = toLocal.MultiplyVector(dir);
    float t;
    if (!RayBox(lo, ld, area->center, area->size, t)) continue;
    // t is in local units along the local direction; measure the hit in world units.
    Vector3 worldHit = area->gameObject()->LocalToWorld().MultiplyPoint(lo + ld * t);
    float d = (worldHit - nearP).Length();
    if (d < best) {
      best = d;
      result.area = area;
      result.distance = d;
    }
  }
  return result;
}

bool ProjectToScreen(const Scene& scene, Vector3 world, Vector2& screen) {
  const Camera* view = scene.ActiveView();
  if (!view) return false;
  const Services& s = scene.services();
  Rect vp = ViewportPixels(*view, s.screenWidth, s.screenHeight);
  Vector3 local = view->View().MultiplyPoint(world);
  if (!view->orthographic && local.z <= view->nearClip) return false;
  Vector3 ndc = (view->Projection(vp.width / vp.height) * view->View()).MultiplyPoint(world);
  if (ndc.x < -1 || ndc.x > 1 || ndc.y < -1 || ndc.y > 1) return false;
  screen = {vp.x + (ndc.x + 1) / 2 * vp.width, vp.y + (1 - ndc.y) / 2 * vp.height};
  return true;
}

}  // namespace ts
