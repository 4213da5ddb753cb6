/*
 * Builds the unit primitives as vertex and index lists. Flat shapes are put together from Face,
 * round ones from Lathe, which turns a profile about the y axis, and the cylinder and cone then
 * add their flat caps. Each helper appends to the mesh it is given and offsets its indices by the
 * vertices already there. Indices are 16 bits wide, so one mesh can address at most 65536
 * vertices.
 */
#include "render/Meshes.h"

#include <array>
#include <cmath>

namespace ts {

namespace {

constexpr float kTau = 6.28318530718f;

void Add(MeshData& m, float px, float py, float pz, float nx, float ny, float nz, float u,
         float v) {
  m.vertices.push_back({{px, py, pz}, {nx, ny, nz}, {u, v}});
}

// Two triangles that share the diagonal a-c, so the four corners must be passed in order round the
// outline.
void Quad(MeshData& m, unsigned short a, unsigned short b, unsigned short c, unsigned short d) {
  Append(m.indices, {a, b, c, a, c, d});
}

// One flat face: centre, normal and the two half-extent axes.
void Face(MeshData& m, const float c[3], const float n[3], const float u[3], const float v[3]) {
  // Read before the corners are added, so the indices point at the four new vertices.
  auto base = static_cast<unsigned short>(m.vertices.size());
  const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
  for (int k = 0; k < 4; ++k)
    Add(m, c[0] + su[k] * u[0] + sv[k] * v[0], c[1] + su[k] * u[1] + sv[k] * v[1],
        c[2] + su[k] * u[2] + sv[k] * v[2], n[0], n[1], n[2], (su[k] + 1) / 2, 1 - (sv[k] + 1) / 2);
  // The corners were added as (-u,-v), (+u,-v), (+u,+v), (-u,+v). Texture v runs the other way
  // from the `v` axis: 1 at its negative end and 0 at its positive end, which puts a picture's top
  // row at +v.
  Quad(m, base, base + 1, base + 2, base + 3);
}

MeshData Box() {
  MeshData m;
  const float h = 0.5f;
  // Each row is centre, normal, u axis and v axis, as Face takes them. Faces share no vertices
  // because their normals differ at the corners: 24 vertices and 36 indices in all.
  const float faces[6][4][3] = {
      {{0, 0, -h}, {0, 0, -1}, {h, 0, 0}, {0, h, 0}},   // front (-z)
      {{0, 0, h}, {0, 0, 1}, {-h, 0, 0}, {0, h, 0}},    // back (+z)
      {{h, 0, 0}, {1, 0, 0}, {0, 0, h}, {0, h, 0}},     // right
      {{-h, 0, 0}, {-1, 0, 0}, {0, 0, -h}, {0, h, 0}},  // left
      {{0, h, 0}, {0, 1, 0}, {h, 0, 0}, {0, 0, h}},     // top
      {{0, -h, 0}, {0, -1, 0}, {h, 0, 0}, {0, 0, -h}},  // bottom
  };
  for (const auto& f : faces) Face(m, f[0], f[1], f[2], f[3]);
  return m;
}

// A solid of revolution about y from a profile of (radius, height, normal r, normal y).
MeshData Lathe(const std::vector<std::array<float, 4>>& profile, int segments, bool smooth) {
  MeshData m;
  // Written as p + 1 < size so that an empty profile gives an empty mesh rather than wrapping the
  // unsigned size below zero.
  for (size_t p = 0; p + 1 < profile.size(); ++p) {
    const auto& a = profile[p];
    const auto& b = profile[p + 1];
    auto base = static_cast<unsigned short>(m.vertices.size());
    // One column more than there are segments: the last lies where the first does but has texture
    // u = 1, so the texture does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float t = float(s) / float(segments);
      float cs = std::cos(t * kTau), sn = std::sin(t * kTau);
      for (const auto* q : {&a, &b}) {
        const auto& r = *q;
        // Smooth bands take each profile point's own normal; otherwise both edges take that of
        // `a`, which makes the band look flat along the profile.
        const auto& n = smooth ? r : a;
        Add(m, r[0] * cs, r[1], r[0] * sn, n[2] * cs, n[3], n[2] * sn, t,
            q == &a ? float(p) / float(profile.size() - 1)
                    : float(p + 1) / float(profile.size() - 1));
      }
    }
    for (int s = 0; s < segments; ++s) {
      // Each column holds two vertices, `a` then `b`, so i and i + 1 are this column and i + 2 and
      // i + 3 the next.
      auto i = static_cast<unsigned short>(base + 2 * s);
      Quad(m, i, i + 1, i + 3, i + 2);
    }
  }
  return m;
}

MeshData Cylinder() {
  MeshData m;
  const int n = 32;
  auto side = Lathe({{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, n, true);
  m = side;
  // The caps get their own rim vertices, since the side's normals point outwards and would round
  // off the edge.
  for (float y : {0.5f, -0.5f}) {
    auto centre = static_cast<unsigned short>(m.vertices.size());
    Add(m, 0, y, 0, 0, y > 0 ? 1.0f : -1.0f, 0, 0.5f, 0.5f);
    for (int s = 0; s <= n; ++s) {
      float t = float(s) / float(n);
      float cs = std::cos(t * kTau), sn = std::sin(t * kTau);
      Add(m, 0.5f * cs, y, 0.5f * sn, 0, y > 0 ? 1.0f : -1.0f, 0, 0.5f + 0.5f * cs,
          0.5f + 0.5f * sn);
    }
    // Rim vertices follow the centre. With 32 segments the last triangle uses centre + 32 and
    // centre + 33, the latter repeating the first rim point.
    for (int s = 0; s < n; ++s)
      Append(m.indices, {centre, static_cast<unsigned short>(centre + 1 + s),
                         static_cast<unsigned short>(centre + 2 + s)});
  }
  return m;
}

MeshData Cone() {
  const int n = 32;
  // Side normals lean outwards by the slope (radius 0.5 over height 1).
  const float nr = 1.0f / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  // The tip is a whole ring of vertices at radius 0, each with the normal of its own column, so
  // the shading goes on turning right up to the point.
  MeshData m = Lathe({{0.5f, -0.5f, nr, ny}, {0.0f, 0.5f, nr, ny}}, n, true);
  auto centre = static_cast<unsigned short>(m.vertices.size());
  Add(m, 0, -0.5f, 0, 0, -1, 0, 0.5f, 0.5f);
  for (int s = 0; s <= n; ++s) {
    float t = float(s) / float(n);
    float cs = std::cos(t * kTau), sn = std::sin(t * kTau);
    Add(m, 0.5f * cs, -0.5f, 0.5f * sn, 0, -1, 0, 0.5f + 0.5f * cs, 0.5f + 0.5f * sn);
  }
  for (int s = 0; s < n; ++s)
    Append(m.indices, {centre, static_cast<unsigned short>(centre + 1 + s),
                       static_cast<unsigned short>(centre + 2 + s)});
  return m;
}

MeshData Sphere() {
  std::vector<std::array<float, 4>> profile;
  const int rings = 16;
  for (int r = 0; r <= rings; ++r) {
    // From -90 to +90 degrees, pole to pole; ring 8 is the equator with radius 0.5. The cosine and
    // sine also serve as the unit normal.
    float a = -kTau / 4 + kTau / 2 * float(r) / float(rings);
    profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Lathe(profile, 32, true);
}

MeshData Torus() {
  std::vector<std::array<float, 4>> profile;
  const int rings = 16;
  const float major = 0.4f, minor = 0.1f;
  for (int r = 0; r <= rings; ++r) {
    // A full circle, whose last ring repeats the first to close the tube. The radius runs from 0.3
    // at the hole to 0.5 outside.
    float a = kTau * float(r) / float(rings);
    profile.push_back({major + minor * std::cos(a), minor * std::sin(a), std::cos(a), std::sin(a)});
  }
  return Lathe(profile, 32, true);
}

}  // namespace

bool MeshFromName(std::string_view name, MeshKind& out) {
  // Must keep the order of MeshKind, because the position found is cast to the enum. A new kind
  // needs its name at the same place. An unknown name leaves `out` as it was.
  static constexpr std::string_view kNames[] = {"box",   "cylinder", "sphere", "cone",
                                                "plane", "quad",     "torus"};
  for (int i = 0; i < int(MeshKind::Count); ++i)
    if (name == kNames[i]) {
      out = static_cast<MeshKind>(i);
      return true;
    }
  return false;
}

MeshData BuildMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box:
      return Box();
    case MeshKind::Cylinder:
      return Cylinder();
    case MeshKind::Sphere:
      return Sphere();
    case MeshKind::Cone:
      return Cone();
    case MeshKind::Plane: {
      MeshData m;
      const float c[3] = {0, 0, 0}, n[3] = {0, 1, 0}, u[3] = {0.5f, 0, 0}, v[3] = {0, 0, 0.5f};
      Face(m, c, n, u, v);
      return m;
    }
    case MeshKind::Quad: {
      MeshData m;
      const float c[3] = {0, 0, 0}, n[3] = {0, 0, -1}, u[3] = {0.5f, 0, 0}, v[3] = {0, 0.5f, 0};
      Face(m, c, n, u, v);
      return m;
    }
    case MeshKind::Torus:
      return Torus();
    // Count, or a value outside the enum, still gives a drawable mesh.
    default:
      return Box();
  }
}

}  // namespace ts
