// Generated meshes: outward faces, sizes, and the builder.
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"

namespace pr {
namespace {

// One row of the shape table: a mesh and what its bounds and shading should come to.
struct Primitive {
  const char* name;
  std::shared_ptr<const Mesh> mesh;
  // Full extent along each axis, compared with bounds().Size() to within 1e-3. A zero marks a flat
  // mesh and also switches off the centre check below.
  Vec3 size;
  bool faceted;  // one normal a face
};

// Runs each built-in shape through the same checks, with SCOPED_TRACE naming the shape in a
// failure.
TEST(Mesh, PrimitivesFaceOutwardAndHaveTheirSizes) {
  const Primitive primitives[] = {{"Box", Mesh::Box(), {1, 1, 1}, true},
                                  {"Sphere", Mesh::Sphere(), {1, 1, 1}, false},
                                  {"LowSphere", Mesh::Sphere(6), {1, 1, 0.866f}, false},  // six sides: corners on x
                                  {"Capsule", Mesh::Capsule(), {1, 2, 1}, false},
                                  {"PointedCapsule", Mesh::Capsule(6, 1), {1, 2, 0.866f}, false},
                                  {"Cylinder", Mesh::Cylinder(), {1, 2, 1}, false},
                                  {"Cone", Mesh::Cone(), {1, 1, 1}, false},
                                  {"Plane", Mesh::Plane(), {10, 0, 10}, true},
                                  {"Quad", Mesh::Quad(), {1, 1, 0}, true}};
  for (const Primitive& p : primitives) {
    SCOPED_TRACE(p.name);
    const Mesh& m = *p.mesh;
    // An empty mesh would skip the triangle loop and pass it unchecked.
    ASSERT_GT(m.triangleCount(), 0);
    EXPECT_EQ(m.Faceted(), p.faceted);
    Vec3 size = m.bounds().Size();
    EXPECT_NEAR(size.x, p.size.x, 1e-3f);
    EXPECT_NEAR(size.y, p.size.y, 1e-3f);
    EXPECT_NEAR(size.z, p.size.z, 1e-3f);
    // Convex shapes round the origin: each face's winding normal points away from the centre
    // (flat ones: along their vertex normals).
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex& a = m.vertices[m.indices[i]];
      const MeshVertex& b = m.vertices[m.indices[i + 1]];
      const MeshVertex& c = m.vertices[m.indices[i + 2]];
      Vec3 n = Cross(b.position - a.position, c.position - a.position);
      // A triangle without area has a zero normal, which would satisfy both >= 0 checks, so it has
      // to be ruled out first. The limit applies to the squared length.
      ASSERT_GT(n.SqrLength(), 1e-12f) << "triangle " << i / 3 << " has no area";
      EXPECT_GE(Dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
      // Plane and Quad lie in a plane through the origin, so they have no centre to face away
      // from.
      if (size.y > 0 && size.z > 0) {
        EXPECT_GE(Dot(n, (a.position + b.position + c.position) / 3), -1e-5f);
      }
    }
  }
}

TEST(MeshBuilder, BuildsCustomMeshesAndDropsTrianglesOutOfRange) {
  MeshBuilder b;
  b.AddFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  // The face above made vertices 0 to 3, so index 99 names none and the whole triangle is dropped.
  b.AddTriangle(0, 1, 99);
  b.Append(*Mesh::Box(), Mat4::Translation({5, 0, 0}));
  auto mesh = b.Build();
  EXPECT_EQ(mesh->triangleCount(), 2 + 12);
  // The unit box reaches 0.5 from its centre, and the translation adds 5.
  EXPECT_NEAR(mesh->bounds().max.x, 5.5f, 1e-5f);
  EXPECT_NEAR(mesh->vertices[0].normal.z, 1, 1e-5f);
  EXPECT_EQ(b.vertexCount(), 0u) << "the builder starts afresh";
}

}  // namespace
}  // namespace pr
