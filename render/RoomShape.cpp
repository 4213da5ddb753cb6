#include "render/RoomShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Assets.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace ts {

namespace {

struct WorldBox {
  Vector3 lo, hi;
  const Material* material;
  bool box;  // a box mesh: only those make rooms
};

WorldBox BoxOf(const MeshRenderer& r) {
  const Matrix4 m = r.gameObject()->LocalToWorld();
  const float inf = std::numeric_limits<float>::infinity();
  WorldBox b{{inf, inf, inf}, {-inf, -inf, -inf}, r.material, r.mesh == "box"};
  for (int k = 0; k < 8; ++k) {
    Vector3 p = m.MultiplyPoint({k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f});
    b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
    b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
  }
  return b;
}

float Axis(Vector3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// The nearest face of a box that a ray from `from` along axis `axis` (sign `dir`) meets.
struct Hit {
  float at;
  const Material* material = nullptr;
};
Hit Cast(const std::vector<WorldBox>& boxes, Vector3 from, int axis, float dir) {
  Hit best{dir * std::numeric_limits<float>::infinity()};
  const float o = Axis(from, axis);
  for (const WorldBox& b : boxes) {
    if (!b.box) continue;
    bool across = true;
    for (int i = 0; i < 3; ++i)
      if (i != axis && (Axis(from, i) < Axis(b.lo, i) || Axis(from, i) > Axis(b.hi, i)))
        across = false;
    if (!across) continue;
    const float face = dir > 0 ? Axis(b.lo, axis) : Axis(b.hi, axis);
    if ((face - o) * dir < 0) continue;
    if ((face - best.at) * dir < 0) best = {face, b.material};
  }
  return best;
}

}  // namespace

RoomShape FindRoom(const Scene& scene, Vector3 eye, size_t maxCasters) {
  RoomShape room;
  std::vector<WorldBox> boxes;
  for (const MeshRenderer* r : scene.ComponentsOf<MeshRenderer>()) {
    if (!r->material || !r->gameObject()->activeInHierarchy() || r->mesh == "quad" ||
        r->mesh == "plane" || r->material->unlit || r->material->color.a < 1)
      continue;
    boxes.push_back(BoxOf(*r));
  }
  const Hit floor = Cast(boxes, eye, 1, -1), ceiling = Cast(boxes, eye, 1, 1);
  if (!floor.material || !ceiling.material) return room;
  // Just under the ceiling the rays pass over doorways and furniture.
  const Vector3 high{eye.x, ceiling.at - 0.1f, eye.z};
  const Hit west = Cast(boxes, high, 0, -1), east = Cast(boxes, high, 0, 1);
  const Hit south = Cast(boxes, high, 2, -1), north = Cast(boxes, high, 2, 1);
  if (!west.material || !east.material || !south.material || !north.material) return room;
  room.found = true;
  room.min = {west.at, floor.at, south.at};
  room.max = {east.at, ceiling.at, north.at};
  Color sum{0, 0, 0, 1};
  for (const Hit* h : {&west, &east, &south, &north}) {
    sum.r += h->material->color.r / 4;
    sum.g += h->material->color.g / 4;
    sum.b += h->material->color.b / 4;
  }
  room.tone = {sum.r * 0.3f, sum.g * 0.3f, sum.b * 0.3f, 1};

  const Vector3 size = room.max - room.min;
  struct Found {
    RoomShape::Caster c;
    float distance;
  };
  std::vector<Found> found;
  for (const WorldBox& b : boxes) {
    const Vector3 s = b.hi - b.lo;
    const Vector3 mid = (b.lo + b.hi) * 0.5f;
    const bool inside = mid.x > room.min.x && mid.x < room.max.x && mid.z > room.min.z &&
                        mid.z < room.max.z && mid.y > room.min.y && mid.y < room.max.y;
    // Walls reach the ceiling, floors and ceilings cover the room; neither casts.
    if (!inside || s.y > size.y * 0.8f || s.x * s.z > size.x * size.z * 0.25f ||
        b.lo.y > room.min.y + size.y * 0.5f)
      continue;
    const float dx = mid.x - eye.x, dz = mid.z - eye.z;
    found.push_back({{mid.x, mid.z, s.x / 2, s.z / 2, b.lo.y}, std::sqrt(dx * dx + dz * dz)});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.distance < b.distance; });
  for (size_t i = 0; i < found.size() && i < maxCasters; ++i) room.casters.push_back(found[i].c);
  return room;
}

}  // namespace ts
