#pragma once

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

}  // namespace ts
