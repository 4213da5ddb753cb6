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

// The world bounds of a unit primitive placed by `m`.
void BoundsOf(const Matrix4& m, Vector3& lo, Vector3& hi) {
  const float inf = std::numeric_limits<float>::infinity();
  lo = {inf, inf, inf};
  hi = {-inf, -inf, -inf};
  for (int k = 0; k < 8; ++k) {
    Vector3 p = m.MultiplyPoint({k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
}

WorldBox BoxOf(const MeshRenderer& r) {
  WorldBox b{{}, {}, r.material, r.mesh == "box"};
  BoundsOf(r.gameObject()->LocalToWorld(), b.lo, b.hi);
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
  // The maxCasters nearest, by distance, the earlier of equals first: kept sorted as they
  // are found, which costs less code than a stable sort of them all.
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
    const float distance = std::sqrt(dx * dx + dz * dz);
    size_t at = found.size();
    while (at > 0 && found[at - 1].distance > distance) --at;
    if (at >= maxCasters) continue;
    found.insert(found.begin() + at, {{mid.x, mid.z, s.x / 2, s.z / 2, b.lo.y}, distance});
    if (found.size() > maxCasters) found.pop_back();
  }
  for (const Found& f : found) room.casters.push_back(f.c);
  return room;
}

namespace {

using Triple = std::array<float, 3>;

// What an opaque box placed by `m` surely fills, as an axis-aligned box: none (false) unless
// its axes lie along the world's (a door half open covers nothing), and a hair inside its
// faces where they lean by a rounding error.
bool FilledBy(const Matrix4& m, Triple& lo, Triple& hi) {
  for (int i = 0; i < 3; ++i) {
    float most = 0, sum = 0;
    for (int j = 0; j < 3; ++j) {
      const float a = std::abs(m.At(i, j));
      most = std::max(most, a);
      sum += a;
    }
    const float rest = sum - most;
    if (rest > most * 1e-3f) return false;
    lo[size_t(i)] = m.At(i, 3) - 0.5f * (most - rest);
    hi[size_t(i)] = m.At(i, 3) + 0.5f * (most - rest);
  }
  return true;
}

}  // namespace

RoomSight::RoomSight(const Scene& scene, const RoomShape& room, float grid, Vector3 eye,
                     const Matrix4& viewProj) {
  if (!room.found) return;
  // Each face a hair into the solid it is taken from (the floor slab, the ceiling, the
  // middle of the wall), so that what covers it lies across it.
  constexpr float kHair = 1e-3f;
  const Triple e{eye.x, eye.y, eye.z};
  m_lo = {room.min.x - kHair, room.min.y - kHair, room.min.z - kHair};
  m_hi = {room.max.x + kHair, room.max.y + kHair, room.max.z + kHair};
  if (grid > 0)
    for (size_t k : {size_t(0), size_t(2)}) {
      const float centre = std::round(e[k] / grid) * grid;
      m_lo[k] = centre - grid / 2 + kHair;
      m_hi[k] = centre + grid / 2 - kHair;
    }
  auto inside = [&](Vector3 p) {
    const Triple q{p.x, p.y, p.z};
    for (size_t i = 0; i < 3; ++i)
      if (!(q[i] > m_lo[i] && q[i] < m_hi[i])) return false;
    return true;
  };
  if (!inside(eye)) return;
  const Matrix4 inverse = viewProj.Inverse();
  // The near plane's bounds: a box reaching into them is seen from inside, and hides
  // nothing behind it.
  Triple nearLo = e, nearHi = e;
  for (int k = 0; k < 4; ++k) {
    const Vector3 corner =
        inverse.MultiplyPoint({k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, -1});
    if (!inside(corner)) return;
    const Triple c{corner.x, corner.y, corner.z};
    for (size_t i = 0; i < 3; ++i) {
      nearLo[i] = std::min(nearLo[i], c[i]);
      nearHi[i] = std::max(nearHi[i], c[i]);
    }
  }

  struct Filled {
    Triple lo, hi;
  };
  std::vector<Filled> filled;
  for (const MeshRenderer* r : scene.ComponentsOf<MeshRenderer>()) {
    if (!r->material || r->material->color.a < 1 || r->mesh != "box" ||
        !r->gameObject()->activeInHierarchy())
      continue;
    Filled f;
    if (!FilledBy(r->gameObject()->LocalToWorld(), f.lo, f.hi)) continue;
    bool nearEye = true;
    for (size_t i = 0; i < 3; ++i)
      nearEye = nearEye && f.lo[i] <= nearHi[i] && f.hi[i] >= nearLo[i];
    if (!nearEye) filled.push_back(f);
  }

  for (size_t a = 0; a < 3; ++a)
    for (const float s : {-1.0f, 1.0f}) {
      const float c = s > 0 ? m_hi[a] : m_lo[a];
      const size_t u = (a + 1) % 3, v = (a + 2) % 3;
      // The face's covered rectangles, and a grid of cells between all their edges: each
      // cell lies wholly inside or wholly outside each rectangle.
      std::vector<std::array<float, 4>> covers;
      std::vector<float> us{m_lo[u], m_hi[u]}, vs{m_lo[v], m_hi[v]};
      for (const Filled& f : filled) {
        if (!(f.lo[a] < c && c < f.hi[a])) continue;
        const float u0 = std::max(f.lo[u], m_lo[u]), u1 = std::min(f.hi[u], m_hi[u]);
        const float v0 = std::max(f.lo[v], m_lo[v]), v1 = std::min(f.hi[v], m_hi[v]);
        if (u0 >= u1 || v0 >= v1) continue;
        covers.push_back({u0, u1, v0, v1});
        us.insert(us.end(), {u0, u1});
        vs.insert(vs.end(), {v0, v1});
      }
      for (auto* edges : {&us, &vs}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
      }
      auto covered = [&](size_t i, size_t j) {
        const float mu = (us[i] + us[i + 1]) / 2, mv = (vs[j] + vs[j + 1]) / 2;
        for (const auto& r : covers)
          if (mu > r[0] && mu < r[1] && mv > r[2] && mv < r[3]) return true;
        return false;
      };
      // Each row's runs of open cells, one opening each, joined with the run of the same
      // span in the row below.
      std::vector<std::array<float, 4>> open;
      for (size_t j = 0; j + 1 < vs.size(); ++j)
        for (size_t i = 0; i + 1 < us.size(); ++i) {
          if (covered(i, j)) continue;
          size_t end = i + 1;
          while (end + 1 < us.size() && !covered(end, j)) ++end;
          const std::array<float, 4> run{us[i], us[end], vs[j], vs[j + 1]};
          auto below = std::find_if(open.begin(), open.end(), [&](const auto& o) {
            return o[0] == run[0] && o[1] == run[1] && o[3] == run[2];
          });
          if (below != open.end())
            (*below)[3] = run[3];
          else
            open.push_back(run);
          i = end - 1;
        }
      // The pyramid from the eye through each opening: beyond the face, and past each of
      // the opening's edges as seen from the eye (planes through the eye; `d` > 0).
      const float d = s * (c - e[a]);
      for (const auto& o : open) {
        std::array<Plane, 5> planes{};
        planes[0][a] = s;
        planes[0][3] = -s * c;
        const float edges[4] = {o[0], o[1], o[2], o[3]};
        for (int k = 0; k < 4; ++k) {
          const size_t w = k < 2 ? u : v;
          const float side = k % 2 ? -1.0f : 1.0f;  // past the low edge, or short of the high
          Plane& p = planes[size_t(k + 1)];
          // side * (d * (p_w - e_w) - s * (edge - e_w) * (p_a - e_a)) >= 0
          p[w] = side * d;
          p[a] = -side * s * (edges[k] - e[w]);
          p[3] = -p[w] * e[w] - p[a] * e[a];
        }
        for (Plane& p : planes) {
          const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
          if (length > 0)
            for (float& x : p) x /= length;
        }
        m_openings.push_back(planes);
      }
    }
  m_active = true;
}

bool RoomSight::Hides(const Matrix4& model) const {
  if (!m_active) return false;
  Vector3 lo, hi;
  BoundsOf(model, lo, hi);
  const Vector3 mid = (lo + hi) * 0.5f, extent = (hi - lo) * 0.5f;
  const Triple centre{mid.x, mid.y, mid.z}, half{extent.x, extent.y, extent.z};
  bool outside = false;
  for (size_t i = 0; i < 3; ++i)
    outside = outside || centre[i] - half[i] > m_hi[i] || centre[i] + half[i] < m_lo[i];
  if (!outside) return false;
  // Behind any one plane of every pyramid, by a margin for rounding.
  constexpr float kMargin = 1e-3f;
  for (const auto& planes : m_openings) {
    bool behind = false;
    for (const Plane& p : planes) {
      float reach = p[3];
      for (size_t i = 0; i < 3; ++i) reach += p[i] * centre[i] + std::abs(p[i]) * half[i];
      behind = behind || reach < -kMargin;
    }
    if (!behind) return false;
  }
  return true;
}

}  // namespace ts
