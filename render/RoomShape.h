#pragma once

#include <array>
#include <vector>

#include "platform/Math.h"

namespace ts {

class Scene;

// What the 3D shader needs to know about the room the eye stands in, found from the
// scene's own boxes so that the scene file carries nothing for it.
struct RoomShape {
  bool found = false;                  // a floor, a ceiling and four walls around the eye
  Vector3 min, max;                    // the inside of the room
  Color tone{0.05f, 0.05f, 0.07f, 1};  // the room's colour, for what lies around the view
  // Things standing in the room that cast a soft shadow on what is under them: footprint
  // centre and half size in x and z, and the height of their underside.
  struct Caster {
    float x, z, halfX, halfZ, bottom;
  };
  std::vector<Caster> casters;  // nearest to the eye first
};

// The room around `eye`: rays from it up, down and (just under the ceiling, above any
// doorway) to the four sides, against the world boxes of the scene's active box meshes.
// At most `maxCasters` casters.
RoomShape FindRoom(const Scene& scene, Vector3 eye, size_t maxCasters);

// What an eye in a room can see of what lies wholly outside it. The room's box is its
// floor, its ceiling and, on rooms standing on a grid, the middle of the walls between
// rooms; its openings are the parts of that box's faces that no opaque box covers (a
// doorway, a gap round a door, a hole in the floor). A sight line to anything outside the
// box leaves it through a face; through a covered part it meets that box first, so what
// lies outside shows only inside the pyramid from the eye through some opening.
class RoomSight {
 public:
  RoomSight() = default;  // hides nothing
  // For a perspective view with the eye at `eye` in `room` (found) on rooms `grid` units
  // apart (0: the room's own inner faces). Hides nothing unless the view's near plane lies
  // wholly inside the box (a near plane through a wall would show behind it).
  RoomSight(const Scene& scene, const RoomShape& room, float grid, Vector3 eye,
            const Matrix4& viewProj);
  // Whether a unit primitive (inside the unit cube) placed by `model` surely cannot show.
  bool Hides(const Matrix4& model) const;

 private:
  using Plane = std::array<float, 4>;
  bool m_active = false;
  std::array<float, 3> m_lo{}, m_hi{};
  std::vector<std::array<Plane, 5>> m_openings;  // each pyramid's planes, inside positive
};

}  // namespace ts
