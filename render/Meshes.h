#pragma once

#include <string_view>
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

}  // namespace ts
