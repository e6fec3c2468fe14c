/*
 * Generates triangle meshes in code. Round shapes are written as a list of ring points that one
 * routine revolves about y, while the box, plane and quad place their corners directly. Each path
 * fills a MeshBuilder, whose Build() drops triangles with bad indices, takes over the vertices,
 * measures the bounds and leaves the builder empty. The static shape functions keep what they
 * built in function-local statics, so later requests get the same read-only mesh with the same id.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <limits>

namespace pr {
namespace {


/// A point of a profile revolved about y: radius, height and the 2D normal (radial, vertical).
struct ProfilePoint {
  float radius, y, normalRadial, normalY;
};

/// Revolves a top-to-bottom profile about the y axis.
std::shared_ptr<Mesh> Lathe(const std::vector<ProfilePoint>& profile, int kSegments) {
  MeshBuilder b;
  // At least two profile points are needed, because v divides by rings - 1.
  const int rings = static_cast<int>(profile.size());
  for (int k = 0; k < rings; ++k) {
    const ProfilePoint& p = profile[static_cast<std::size_t>(k)];
    // The last vertex of a ring repeats the first one's position with u = 1, so the texture closes
    // at the seam instead of running back to 0.
    for (int j = 0; j <= kSegments; ++j) {
      float phi = 2 * kPi * static_cast<float>(j) / kSegments;
      float c = std::cos(phi), s = std::sin(phi);
      Vec3 n = Vec3{p.normalRadial * c, p.normalY, p.normalRadial * s}.Normalized();
      b.AddVertex({p.radius * c, p.y, p.radius * s}, n,
                  {static_cast<float>(j) / kSegments, static_cast<float>(k) / static_cast<float>(rings - 1)});
    }
  }
  // A ring on the axis (a pole) and a ring repeated for a crease (a hard edge) would give triangles
  // of no area: every vertex still costs, so they are left out.
  const auto stride = static_cast<std::uint32_t>(kSegments + 1);
  for (std::uint32_t k = 0; k + 1 < static_cast<std::uint32_t>(rings); ++k) {
    const ProfilePoint& upper = profile[k];
    const ProfilePoint& lower = profile[k + 1];
    if (upper.radius == lower.radius && upper.y == lower.y) continue;
    // A tolerance is needed because sin(pi) in floats comes out near -9e-8, not 0, at a sphere's
    // bottom pole.
    const bool upperPole = std::abs(upper.radius) < 1e-6f, lowerPole = std::abs(lower.radius) < 1e-6f;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
      // With 24 segments the stride is 25, so k = 1, j = 0 gives a = 25, d = 26 above and bb = 50,
      // c = 51 below. At a lower pole bb and c coincide; at an upper pole a and d do.
      std::uint32_t a = k * stride + j, bb = (k + 1) * stride + j;
      std::uint32_t c = (k + 1) * stride + j + 1, d = k * stride + j + 1;
      if (!lowerPole) b.AddTriangle(a, c, bb);
      if (!upperPole) b.AddTriangle(a, d, c);
    }
  }
  return b.Build();
}

// Appends kSteps + 1 points from top to bottom, the order Lathe winds its faces for. The angle t
// is measured from +y: 0 to 90 degrees for a top half, 90 to 180 for a bottom half.
void AddHemisphere(std::vector<ProfilePoint>& out, float centreY, float radius, bool top, int kSteps) {
  for (int i = 0; i <= kSteps; ++i) {
    float t = (top ? 0.0f : 0.5f * kPi) + 0.5f * kPi * static_cast<float>(i) / kSteps;
    out.push_back({radius * std::sin(t), centreY + radius * std::cos(t), std::sin(t), std::cos(t)});
  }
}

std::shared_ptr<Mesh> MakeBox(bool bottom) {
  MeshBuilder b;
  struct Face { Vec3 n, u, v; };
  // In each row u × v = n, which makes the corner order in the loop wind counter-clockwise about
  // n; swapping u and v would turn that face inwards.
  const Face faces[] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const Face& f : faces) {
    if (!bottom && f.n.y < 0) continue;
    Vec3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
    b.AddFace(c - u - v, c + u - v, c + u + v, c - u + v);
  }
  return b.Build();
}

// Bands from pole to equator: 24 segments give 8, and the floor of 2 takes over below 6 segments.
int RingsFor(int segments) { return std::max(2, segments / 3); }

std::shared_ptr<Mesh> MakeSphere(int segments) {
  std::vector<ProfilePoint> profile;
  const int kRings = 2 * RingsFor(segments);
  for (int i = 0; i <= kRings; ++i) {
    float t = kPi * static_cast<float>(i) / kRings;
    profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t), std::sin(t), std::cos(t)});
  }
  return Lathe(profile, segments);
}

// The straight wall needs no points of its own: the top half ends at radius 0.5, y = 0.5 and the
// bottom half starts at radius 0.5, y = -0.5, so Lathe joins those two rings.
std::shared_ptr<Mesh> MakeCapsule(int segments, int endRings) {
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, 0.5f, 0.5f, true, endRings);
  AddHemisphere(profile, -0.5f, 0.5f, false, endRings);
  return Lathe(profile, segments);
}

// Each rim is listed twice so that caps and side keep separate normals. 24 segments give 24 + 48 +
// 24 = 96 triangles.
std::shared_ptr<Mesh> MakeCylinder(int segments) {
  return Lathe({{0, 1, 0, 1}, {0.5f, 1, 0, 1}, {0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}, {0.5f, -1, 0, -1}, {0, -1, 0, -1}},
               segments);
}

std::shared_ptr<Mesh> MakeCone(int segments) {
  // Side normal of a cone 1 tall with radius 0.5: (height, radius) normalised.
  return Lathe({{0, 0.5f, 1, 0.5f}, {0.5f, -0.5f, 1, 0.5f}, {0.5f, -0.5f, 0, -1}, {0, -0.5f, 0, -1}}, segments);
}

/// One mesh per segment count, made on first use.
std::shared_ptr<const Mesh> Cached(std::map<int, std::shared_ptr<const Mesh>>& cache, int segments,
                                   std::shared_ptr<Mesh> (*make)(int)) {
  segments = std::clamp(segments, 3, 256);
  auto it = cache.find(segments);
  if (it != cache.end()) return it->second;
  return cache.emplace(segments, make(segments)).first->second;
}

std::shared_ptr<Mesh> MakePlane() {
  MeshBuilder b;
  constexpr int kCells = 10;
  for (int i = 0; i <= kCells; ++i)
    for (int j = 0; j <= kCells; ++j)
      b.AddVertex({-5.0f + static_cast<float>(i), 0, -5.0f + static_cast<float>(j)}, {0, 1, 0},
                  {static_cast<float>(i) / kCells, static_cast<float>(j) / kCells});
  // Vertex (i, j) has index i * 11 + j; stepping along z before x makes each quad face up.
  const auto stride = static_cast<std::uint32_t>(kCells + 1);
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(kCells); ++i)
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kCells); ++j)
      b.AddQuad(i * stride + j, i * stride + j + 1, (i + 1) * stride + j + 1, (i + 1) * stride + j);
  return b.Build();
}

std::shared_ptr<Mesh> MakeQuad() {
  MeshBuilder b;
  Vec3 n{0, 0, -1};
  auto a = b.AddVertex({-0.5f, -0.5f, 0}, n, {0, 1});
  auto bb = b.AddVertex({-0.5f, 0.5f, 0}, n, {0, 0});
  auto c = b.AddVertex({0.5f, 0.5f, 0}, n, {1, 0});
  auto d = b.AddVertex({0.5f, -0.5f, 0}, n, {1, 1});
  b.AddQuad(a, bb, c, d);
  return b.Build();
}

}  // namespace

Mesh::Mesh() {
  // Ids start at 1, and the counter is atomic, so meshes built on different threads still get
  // different ones.
  static std::atomic<std::uint64_t> next{1};
  id_ = next++;
}

void Mesh::RecomputeBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  constexpr float inf = std::numeric_limits<float>::infinity();
  Bounds b{{inf, inf, inf}, {-inf, -inf, -inf}};
  for (const MeshVertex& v : vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
  }
  bounds_ = b;
}

std::shared_ptr<const Mesh> Mesh::Box() { static auto m = MakeBox(true); return m; }
std::shared_ptr<const Mesh> Mesh::OpenBox() { static auto m = MakeBox(false); return m; }
std::shared_ptr<const Mesh> Mesh::Sphere(int segments) {
  static std::map<int, std::shared_ptr<const Mesh>> cache;
  return Cached(cache, segments, MakeSphere);
}
std::shared_ptr<const Mesh> Mesh::Capsule(int segments, int endRings) {
  static std::map<std::pair<int, int>, std::shared_ptr<const Mesh>> cache;
  segments = std::clamp(segments, 3, 256);
  // Settled before the lookup, so Capsule(24, 0) and Capsule(24, 8) share one mesh.
  endRings = endRings > 0 ? std::min(endRings, 64) : RingsFor(segments);
  auto& mesh = cache[{segments, endRings}];
  if (!mesh) mesh = MakeCapsule(segments, endRings);
  return mesh;
}
std::shared_ptr<const Mesh> Mesh::Cylinder(int segments) {
  static std::map<int, std::shared_ptr<const Mesh>> cache;
  return Cached(cache, segments, MakeCylinder);
}
std::shared_ptr<const Mesh> Mesh::Cone(int segments) {
  static std::map<int, std::shared_ptr<const Mesh>> cache;
  return Cached(cache, segments, MakeCone);
}
std::shared_ptr<const Mesh> Mesh::Plane() { static auto m = MakePlane(); return m; }
std::shared_ptr<const Mesh> Mesh::Quad() { static auto m = MakeQuad(); return m; }

std::uint32_t MeshBuilder::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
  return AddVertex(MeshVertex{position, normal, uv});
}

std::uint32_t MeshBuilder::AddVertex(const MeshVertex& vertex) {
  vertices_.push_back(vertex);
  return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void MeshBuilder::AddFace(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  Vec3 n = Cross(b - a, c - a).Normalized();
  // C++ leaves the order of these four AddVertex calls open, but each returned index still belongs
  // to its own corner.
  AddQuad(AddVertex(a, n, {0, 1}), AddVertex(b, n, {1, 1}), AddVertex(c, n, {1, 0}), AddVertex(d, n, {0, 0}));
}

void MeshBuilder::Append(const Mesh& mesh, const Mat4& transform) {
  auto base = static_cast<std::uint32_t>(vertices_.size());
  // The transform must have an inverse. Scaling x by 2 turns a slope along (1, -1, 0) into (2, -1,
  // 0); its normal (1, 1, 0) becomes (0.5, 1, 0) before normalising, still perpendicular.
  Mat4 normalMatrix = transform.Inverse();
  for (const MeshVertex& v : mesh.vertices) {
    // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
    Vec3 n{normalMatrix.at(0, 0) * v.normal.x + normalMatrix.at(1, 0) * v.normal.y + normalMatrix.at(2, 0) * v.normal.z,
           normalMatrix.at(0, 1) * v.normal.x + normalMatrix.at(1, 1) * v.normal.y + normalMatrix.at(2, 1) * v.normal.z,
           normalMatrix.at(0, 2) * v.normal.x + normalMatrix.at(1, 2) * v.normal.y + normalMatrix.at(2, 2) * v.normal.z};
    vertices_.push_back({transform.TransformPoint(v.position), n.Normalized(), v.uv});
  }
  for (std::uint32_t i : mesh.indices) indices_.push_back(base + i);
}

void MeshBuilder::ComputeSmoothNormals() {
  for (MeshVertex& v : vertices_) v.normal = {};
  // Every index must already be in range here, as Build() has not filtered them yet.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    MeshVertex& a = vertices_[indices_[i]];
    MeshVertex& b = vertices_[indices_[i + 1]];
    MeshVertex& c = vertices_[indices_[i + 2]];
    // The cross product's length is twice the triangle's area, so larger triangles pull a shared
    // normal further. Vertices duplicated at one position are not merged, which keeps a hard edge
    // between them.
    Vec3 n = Cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (MeshVertex& v : vertices_) v.normal = v.normal.Normalized();
}

std::shared_ptr<Mesh> MeshBuilder::Build() {
  auto mesh = std::make_shared<Mesh>();
  // Indices past the end would read outside the vertex buffer: drop such triangles.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    if (indices_[i] >= vertices_.size() || indices_[i + 1] >= vertices_.size() || indices_[i + 2] >= vertices_.size())
      continue;
    mesh->indices.insert(mesh->indices.end(), {indices_[i], indices_[i + 1], indices_[i + 2]});
  }
  // Moved only after the filter above, which needs the vertex count, and before the bounds, which
  // read the mesh's own vertices.
  mesh->vertices = std::move(vertices_);
  mesh->RecomputeBounds();
  vertices_.clear();
  indices_.clear();
  return mesh;
}

// True for a mesh without triangles. Normals are compared exactly, which works for AddFace quads
// because their corners are given the same value.
bool Mesh::Faceted() const {
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] >= vertices.size() || indices[i + 1] >= vertices.size() || indices[i + 2] >= vertices.size())
      return false;
    const Vec3 n = vertices[indices[i]].normal;
    if (vertices[indices[i + 1]].normal != n || vertices[indices[i + 2]].normal != n) return false;
  }
  return true;
}

}  // namespace pr
