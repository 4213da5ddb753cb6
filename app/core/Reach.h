#pragma once

#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Math.h"

namespace ts {

struct Binding;
class Scene;
class SceneObject;

// Where a finger would reach a target now, for the script runner's taps and the web
// page's test hooks alike: a button at its centre; a touch area at the first point of its
// box, centre first, that the touch would reach (the part a player can see).
// `AdvertAt` names the advert a touch at a screen point would land on instead ("" when
// none): such a point does not reach the game.
using AdvertAt = Callback<std::string(Vector2)>;

struct Reach {
  Vector2 screen;
  std::string failure;  // empty when reachable
};
Reach ReachOf(const Scene& scene, SceneObject* o, const AdvertAt& advertAt);

// The screen rectangles (pixels, origin top left) of every touch area of the room the
// active view stands in that a touch would reach now: each box's outline on screen, cut to
// the view, in scene order. Empty without a view.
struct Outline {
  SceneObject* object;
  Rect screen;
};
std::vector<Outline> TouchableOutlines(const Scene& scene, const AdvertAt& advertAt);

// @Component.Step or @Component.Step(N): the objects whose button or touch area calls
// that step (with that argument, when one is given).
struct BoundTarget {
  std::string type, step;
  int arg = 0;
  bool hasArg = false;
};
bool ParseBoundTarget(const std::string& target, BoundTarget& out, std::string& error);
bool Matches(const Binding& b, const BoundTarget& t);
std::vector<SceneObject*> BoundObjects(const Scene& scene, const BoundTarget& t);

// The one bound object a press reaches now; without one, `object` is null and `failure`
// names every candidate and why it cannot be reached, or the reachable ones when there
// are several.
struct BoundReach {
  SceneObject* object = nullptr;
  Vector2 screen;
  std::string failure;
};
BoundReach ReachBound(const Scene& scene, const std::string& target, const BoundTarget& t,
                      const AdvertAt& advertAt);

}  // namespace ts
