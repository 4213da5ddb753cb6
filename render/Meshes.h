#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ts {

// The primitives a scene builds its rooms from, unit size and centred on the object:
// box (1 x 1 x 1), cylinder and cone (diameter 1, height 1 along y, the cone's tip up),
// sphere (diameter 1), plane (1 x 1 in x and z, facing +y), quad (1 x 1 in x and y,
// facing -z) and torus (outer diameter 1 about y).
enum class MeshKind { Box, Cylinder, Sphere, Cone, Plane, Quad, Torus, Count };
bool MeshFromName(std::string_view name, MeshKind& out);

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<unsigned short> indices;
};

MeshData BuildMesh(MeshKind kind);

// Appends `values` to `out`, as out.insert(out.end(), values) does: that general insert
// (any position) cost the web build twice the code of a resize and a copy.
template <class T>
void Append(std::vector<T>& out, std::type_identity_t<std::initializer_list<T>> values) {
  const size_t at = out.size();
  out.resize(at + values.size());
  std::copy(values.begin(), values.end(), out.begin() + std::ptrdiff_t(at));
}

}  // namespace ts
