#pragma once
// Triangle meshes made in code. Generated primitives are centred on their object's origin and one
// metre across unless named otherwise. Outward faces wind counter-clockwise about their normal
// (Cross(b - a, c - a) points out).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  /// Box of 1 × 1 × 1 metres.
  static std::shared_ptr<const Mesh> Box();
  /// The same box without its bottom face, for what is only ever seen from above (or whose
  /// bottom meets something else): a sixth fewer triangles.
  static std::shared_ptr<const Mesh> OpenBox();
  /// Round shapes take the number of segments around their axis (at least 3): the default is
  /// smooth up close; things drawn by the thousand want few (6 to 8).
  /// Sphere of diameter 1.
  static std::shared_ptr<const Mesh> Sphere(int segments = kSmoothSegments);
  /// Capsule 2 tall, radius 0.5, along y. `endRings`: rings round each end, 0 for as many as
  /// `segments` wants to look round; 1 gives pointed ends, enough for a limb a few pixels wide.
  static std::shared_ptr<const Mesh> Capsule(int segments = kSmoothSegments, int endRings = 0);
  /// Cylinder 2 tall, radius 0.5, along y, with caps.
  static std::shared_ptr<const Mesh> Cylinder(int segments = kSmoothSegments);
  /// Cone 1 tall, base radius 0.5 at y = −0.5, tip at y = +0.5.
  static std::shared_ptr<const Mesh> Cone(int segments = kSmoothSegments);
  static constexpr int kSmoothSegments = 24;
  /// Ground plane of 10 × 10 metres on x and z, facing up; uv 0 … 1 across it.
  static std::shared_ptr<const Mesh> Plane();
  /// Quad of 1 × 1 metres in the x-y plane, facing −z (towards a camera looking along +z).
  static std::shared_ptr<const Mesh> Quad();

  /// Box around the vertices, in the mesh's own space.
  Bounds bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  /// Whether the three corners of every triangle share one normal (boxes, planes): such a mesh
  /// can be shaded with one normal a face.
  bool Faceted() const;
  /// Identity for a renderer's upload cache; a mesh does not change after it is built.
  std::uint64_t id() const { return id_; }

  Mesh();
  void RecomputeBounds();

 private:
  Bounds bounds_;
  std::uint64_t id_ = 0;
};

/// Builds a custom mesh: add vertices and triangles, then Build().
class MeshBuilder {
 public:
  /// Adds a vertex and returns its index.
  std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {});
  std::uint32_t AddVertex(const MeshVertex& vertex);
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  /// Two triangles a-b-c and a-c-d.
  void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
  /// A flat-shaded quad from four corners given counter-clockwise about its outward face.
  void AddFace(Vec3 a, Vec3 b, Vec3 c, Vec3 d);
  /// Another mesh placed by `transform`.
  void Append(const Mesh& mesh, const Mat4& transform);
  /// Replaces every normal by the average of its triangles' face normals.
  void ComputeSmoothNormals();
  std::size_t vertexCount() const { return vertices_.size(); }

  std::shared_ptr<Mesh> Build();

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace pr
