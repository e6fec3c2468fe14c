#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pr {
namespace {

/// Side of the square cells an instanced batch is baked in, metres (object space).
constexpr float kChunkMetres = 12;

/// A vertex of a baked batch: the instance's transform applied, its colour and origin kept. 32
/// bytes, not the 60 of plain floats: the normal in ten bits an axis, the uv and the origin in
/// half floats (a centimetre off at a stand's far end, where only the wave's beat reads it), the
/// colour in bytes. A stand's fans are hundreds of thousands of these, held by the driver.
struct BakedVertex {
  float p[3];
  std::uint32_t n;
  std::uint16_t uv[2];
  std::uint8_t c[4];
  std::uint16_t origin[4];  // x y z, and one unused for alignment
};
static_assert(sizeof(BakedVertex) == 32);

/// Signed, normalised, ten bits an axis (GL_INT_2_10_10_10_REV).
std::uint32_t PackNormal(Vec3 n) {
  auto axis = [](float v) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f))) & 0x3FFu;
  };
  return axis(n.x) | axis(n.y) << 10 | axis(n.z) << 20;
}

/// IEEE half float, rounded to nearest; larger magnitudes are held at its largest.
std::uint16_t Half(float v) {
  if (std::isnan(v)) return 0;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const std::uint32_t sign = (bits >> 16) & 0x8000u;
  const float magnitude = std::min(std::fabs(v), 65504.0f);
  if (magnitude < 6.103515625e-05f)  // below the smallest normal half: subnormal or zero
    return static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(std::lround(magnitude / 5.9604645e-08f)));
  std::memcpy(&bits, &magnitude, sizeof bits);
  const std::uint32_t exponent = ((bits >> 23) & 0xFFu) - 127 + 15;
  std::uint32_t half = exponent << 10 | (bits & 0x7FFFFFu) >> 13;
  if ((bits & 0x1FFFu) > 0x1000u || ((bits & 0x1FFFu) == 0x1000u && (half & 1u))) ++half;  // to nearest, ties to even
  return static_cast<std::uint16_t>(sign | std::min<std::uint32_t>(half, 0x7BFFu));
}

/// The order the instances are baked in, and each one's cell.
std::vector<std::size_t> CellOrder(const InstancedRenderer& ir, std::vector<std::int64_t>& cell) {
  const std::vector<MeshInstance>& all = ir.instances();
  // Opaque instances are regrouped by cell; blended ones keep their order.
  std::vector<std::size_t> order(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    order[i] = i;
    if (ir.material && ir.material->blend == BlendMode::Opaque)
      cell[i] = static_cast<std::int64_t>(std::floor(all[i].position.x / kChunkMetres)) * 1000003 +
                static_cast<std::int64_t>(std::floor(all[i].position.z / kChunkMetres));
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t c) { return cell[a] < cell[c]; });
  return order;
}

void AddBakedInstance(const MeshInstance& inst, const Mesh& mesh, std::vector<BakedVertex>& vertices, Bounds& bounds) {
  Mat4 m = Mat4::TRS(inst.position, inst.rotation, inst.scale);
  for (const MeshVertex& v : mesh.vertices) {
    Vec3 p = m.TransformPoint(v.position);
    Vec3 n = m.TransformVector(v.normal).Normalized();
    vertices.push_back({{p.x, p.y, p.z}, PackNormal(n), {Half(v.uv.x), Half(v.uv.y)},
                        {ChannelByte(inst.color.r), ChannelByte(inst.color.g), ChannelByte(inst.color.b), ChannelByte(inst.color.a)},
                        {Half(inst.position.x), Half(inst.position.y), Half(inst.position.z), 0}});
    Encapsulate(bounds, {p, p});
  }
}

/// The mesh's indices [from, to) for each of `count` instances baked one after another from `base`.
void AddBakedIndices(const Mesh& mesh, std::size_t from, std::size_t to, std::uint32_t base, std::size_t count,
                     std::vector<std::uint32_t>& out) {
  const auto stride = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t k = 0; k < count; ++k, base += stride)
    for (std::size_t i = from; i < to; ++i) out.push_back(base + mesh.indices[i]);
}

}  // namespace

void GlRenderer::Impl::DeleteBatch(BatchGpu& b) { DeleteArrays(b.vao, b.vbo, b.ibo); }

void GlRenderer::Impl::CreateBatchArrays(BatchGpu& b) {
  CreateArrays(b.vao, b.vbo, b.ibo);
  const GLuint locations[] = {0, 1, 2, 7, 8};
  const GLint sizes[] = {3, 4, 2, 4, 3};
  const GLenum types[] = {GL_FLOAT, GL_INT_2_10_10_10_REV, GL_HALF_FLOAT, GL_UNSIGNED_BYTE, GL_HALF_FLOAT};
  const GLboolean normalised[] = {GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE};
  const std::size_t offsets[] = {offsetof(BakedVertex, p), offsetof(BakedVertex, n), offsetof(BakedVertex, uv),
                                 offsetof(BakedVertex, c), offsetof(BakedVertex, origin)};
  for (int i = 0; i < 5; ++i) {
    gl.EnableVertexAttribArray(locations[i]);
    gl.VertexAttribPointer(locations[i], sizes[i], types[i], normalised[i], sizeof(BakedVertex),
                           reinterpret_cast<void*>(offsets[i]));
  }
}

void GlRenderer::Impl::Bake(BatchGpu& b, const InstancedRenderer& ir) {
  if (!b.vao) CreateBatchArrays(b);
  const Mesh& mesh = *ir.mesh;
  const std::vector<MeshInstance>& all = ir.instances();
  std::vector<std::int64_t> cell(all.size(), 0);
  const std::vector<std::size_t> order = CellOrder(ir, cell);
  const std::size_t farIndices =
      ir.farTriangles > 0 ? std::min(mesh.indices.size(), static_cast<std::size_t>(ir.farTriangles) * 3) : mesh.indices.size();
  const std::size_t farthestIndices =
      ir.farthestTriangles > 0 ? std::min(farIndices, static_cast<std::size_t>(ir.farthestTriangles) * 3) : farIndices;
  std::vector<BakedVertex> vertices;
  std::vector<std::uint32_t> indices;
  vertices.reserve(mesh.vertices.size() * all.size());
  indices.reserve(mesh.indices.size() * all.size());
  b.chunks.clear();
  for (std::size_t start = 0; start < order.size();) {
    std::size_t end = start + 1;
    while (end < order.size() && cell[order[end]] == cell[order[start]]) ++end;
    BatchChunk& chunk = b.chunks.emplace_back();
    chunk.firstIndex = static_cast<GLsizei>(indices.size());
    chunk.bounds = EmptyBounds();
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t k = start; k < end; ++k) AddBakedInstance(all[order[k]], mesh, vertices, chunk.bounds);
    AddBakedIndices(mesh, 0, farthestIndices, base, end - start, indices);
    chunk.farthestIndexCount = static_cast<GLsizei>(indices.size()) - chunk.firstIndex;
    AddBakedIndices(mesh, farthestIndices, farIndices, base, end - start, indices);
    chunk.farIndexCount = static_cast<GLsizei>(indices.size()) - chunk.firstIndex;
    AddBakedIndices(mesh, farIndices, mesh.indices.size(), base, end - start, indices);
    chunk.indexCount = static_cast<GLsizei>(indices.size()) - chunk.firstIndex;
    start = end;
  }
  gl.BindVertexArray(b.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                GL_STATIC_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                GL_STATIC_DRAW);
  gl.BindVertexArray(0);
  b.indexCount = static_cast<GLsizei>(indices.size());
  b.version = ir.version();
  b.farTriangles = ir.farTriangles;
  b.farthestTriangles = ir.farthestTriangles;
  b.faceted = mesh.Faceted();
}

}  // namespace pr
