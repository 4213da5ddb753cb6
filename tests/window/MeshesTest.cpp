#include <gtest/gtest.h>

#include "render/Meshes.h"

namespace ts {
namespace {

// The renderer culls the faces the box, the sphere and the torus turn away from the eye by
// their winding, so every triangle of each must be wound the same way about its outer side:
// the box's counter-clockwise seen from inside, the other two's from outside. A triangle
// wound the other way would vanish from the view.
TEST(Meshes, CulledMeshesWindEveryFaceAlike) {
  const struct {
    MeshKind kind;
    const char* name;
    float outward;  // the sign of winding normal . vertex normal
  } cases[] = {{MeshKind::Box, "box", -1}, {MeshKind::Sphere, "sphere", 1},
               {MeshKind::Torus, "torus", 1}};
  for (const auto& c : cases) {
    const MeshData m = BuildMesh(c.kind);
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    int checked = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& d = m.vertices[m.indices[i + 2]];
      float u[3], v[3], n[3], avg[3];
      for (int k = 0; k < 3; ++k) {
        u[k] = b.position[k] - a.position[k];
        v[k] = d.position[k] - a.position[k];
        avg[k] = a.normal[k] + b.normal[k] + d.normal[k];
      }
      n[0] = u[1] * v[2] - u[2] * v[1];
      n[1] = u[2] * v[0] - u[0] * v[2];
      n[2] = u[0] * v[1] - u[1] * v[0];
      const float area = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
      if (area < 1e-12f) continue;  // at a pole, where two corners meet
      const float along = n[0] * avg[0] + n[1] * avg[1] + n[2] * avg[2];
      EXPECT_GT(along * c.outward, 0) << c.name << ", triangle " << i / 3;
      ++checked;
    }
    EXPECT_GT(checked, 0) << c.name;
  }
}

}  // namespace
}  // namespace ts
