#pragma once

#include "platform/Math.h"

namespace ts {

class Scene;
class SceneObject;
class TouchArea;
class UIElement;
class Camera;

// Where the reference UI layout (1080 x 1920) and the views lie on the screen.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

// What a touch at a screen point reaches: the topmost blocking UI element, else the
// nearest enabled touch area of an active object under the ray from the active view.
struct PickResult {
  UIElement* ui = nullptr;       // set when a UI element took the touch
  TouchArea* area = nullptr;     // set when a touch area took it
  float distance = 0;            // along the ray, for touch areas
  SceneObject* object() const;
  explicit operator bool() const { return ui || area; }
};

// Screen pixels (origin top left) <-> reference UI pixels (origin top left).
Vector2 ScreenToReference(const Scene& scene, Vector2 screen);
Vector2 ReferenceToScreen(const Scene& scene, Vector2 reference);
// The pixel rectangle (origin top left) that a normalised camera viewport covers.
Rect ViewportPixels(const Camera& camera, int screenWidth, int screenHeight);

PickResult Pick(const Scene& scene, Vector2 screen);
// The topmost blocking UI element active in the hierarchy at a reference point.
UIElement* TopmostUiAt(const Scene& scene, Vector2 reference);

// Where an object's touch area appears on screen through the active view; false when it
// lies behind the camera or outside the view.
bool ProjectToScreen(const Scene& scene, Vector3 world, Vector2& screen);

}  // namespace ts
