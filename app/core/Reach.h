#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Picking.h"

namespace ts {

class Scene;
class SceneObject;

// Where a press would reach the object's button or touch area now, or why none does.
struct Reach {
  Vector2 screen;
  std::string failure;  // empty when reachable
};

// A button: its centre, when nothing covers it. A touch area: its centre, else the first
// of a grid of points over its box that a touch would reach, as a player touches the
// part they can see. What the script runner's `tap NAME` presses, and so what a
// recording may write as one.
Reach ReachOf(const Scene& scene, SceneObject* object);
// Why a touch did not reach what it was meant to: what it met instead.
std::string Blocked(const PickResult& hit);

}  // namespace ts
