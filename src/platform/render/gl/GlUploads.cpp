/*
 * Creates, fills and frees the GL objects behind meshes, textures, render targets and the
 * per-frame streams. Meshes, textures and targets are cached by id and made on first request;
 * Sweep frees them once their owner is gone. Upload is the per-frame side: it packs a view's
 * instances and quads into shared buffers and notes where each group starts, so it has to run
 * after the lists are filled and before the passes draw from them. All of it needs the GL context
 * to be current.
 */
#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "platform/device/Device.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace pr {

// Leaves the vertex array and both buffers bound, and callers count on that to fill and describe
// them at once. The vertex array records the index buffer here, but a vertex buffer only when an
// attribute pointer is set.
void GlRenderer::Impl::CreateArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  gl.GenVertexArrays(1, &vao);
  gl.GenBuffers(1, &vbo);
  gl.GenBuffers(1, &ibo);
  gl.BindVertexArray(vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, vbo);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
}

// The names are not reset to zero, so the record that holds them must be dropped or refilled
// afterwards.
void GlRenderer::Impl::DeleteArrays(GLuint& vao, GLuint& vbo, GLuint& ibo) {
  gl.DeleteVertexArrays(1, &vao);
  gl.DeleteBuffers(1, &vbo);
  gl.DeleteBuffers(1, &ibo);
}

// Takes the attributes as tightly packed floats at locations 0, 1, 2 and so on. Sizes {3, 2, 4}
// give byte offsets 0, 12 and 20 and need a stride of 36.
void GlRenderer::Impl::CreateStream(GLuint& vao, GLuint& vbo, GLuint& ibo, std::initializer_list<GLint> sizes,
                                    GLsizei stride) {
  CreateArrays(vao, vbo, ibo);
  GLuint location = 0;
  std::size_t offset = 0;
  for (GLint size : sizes) {
    gl.EnableVertexAttribArray(location);
    gl.VertexAttribPointer(location++, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    offset += static_cast<std::size_t>(size) * sizeof(float);
  }
}

void GlRenderer::Impl::CreateStreams() {
  // The sizes must follow the vertex struct's fields in order: position, uv, colour.
  CreateStream(quadVao, quadVbo, quadIbo, {3, 2, 4}, sizeof(gl::QuadVertex));
  CreateStream(uiVao, uiVbo, uiIbo, {2, 2, 4}, sizeof(gl::UiGpuVertex));
  gl.BindVertexArray(0);
}

void GlRenderer::Impl::DeleteMesh(MeshGpu& m) { DeleteArrays(m.vao, m.vbo, m.ibo); }
void GlRenderer::Impl::DeleteTarget(TargetGpu& t) {
  gl.DeleteFramebuffers(1, &t.fbo);
  gl.DeleteTextures(1, &t.color);
  gl.DeleteRenderbuffers(1, &t.depth);
}

// The GL objects go before their entry is erased, since the entry holds the names needed to delete
// them. Erasing returns the next iterator, so the loop steps on only when it keeps an entry.
void GlRenderer::Impl::Sweep() {
  for (auto it = meshes.begin(); it != meshes.end();)
    if (it->second.owner.expired()) DeleteMesh(it->second), it = meshes.erase(it);
    else ++it;
  for (auto it = textures.begin(); it != textures.end();)
    if (it->second.owner.expired()) gl.DeleteTextures(1, &it->second.id), it = textures.erase(it);
    else ++it;
  for (auto it = targets.begin(); it != targets.end();)
    if (it->second.owner.expired()) DeleteTarget(it->second), it = targets.erase(it);
    else ++it;
  // Batches go by age instead of by owner: one whose lastFrame lies more than kSweepEveryFrames
  // back is freed.
  for (auto it = batches.begin(); it != batches.end();)
    if (frame - it->second.lastFrame > gl::kSweepEveryFrames) DeleteBatch(it->second), it = batches.erase(it);
    else ++it;
}

// A hit returns without looking at the mesh's data, so vertices changed under the same id are not
// sent again. The mesh must not be null.
GlRenderer::Impl::MeshGpu& GlRenderer::Impl::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes.find(mesh->id());
  if (it != meshes.end()) return it->second;
  MeshGpu m;
  // Does not keep the mesh alive: Sweep sees the owner expire and frees the buffers.
  m.owner = mesh;
  m.indexCount = static_cast<GLsizei>(mesh->indices.size());
  m.faceted = mesh->Faceted();
  CreateArrays(m.vao, m.vbo, m.ibo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                mesh->vertices.data(), GL_STATIC_DRAW);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                mesh->indices.data(), GL_STATIC_DRAW);
  for (GLuint i = 0; i < 8; ++i) gl.EnableVertexAttribArray(i);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  // Locations 0 to 2 step per vertex, 3 to 7 once per instance. The pointers for the latter are
  // left to BindInstances, as the buffer and offset change from draw to draw.
  for (GLuint i = 3; i < 8; ++i) gl.VertexAttribDivisor(i, 1);
  gl.BindVertexArray(0);
  return meshes.emplace(mesh->id(), m).first->second;
}

// Works on the vertex array bound at the time, which must be the mesh's. The offset picks the run:
// n * sizeof(InstanceData) makes the first instance read record n. The matrix fills locations 3 to
// 6 at bytes 0, 16, 32 and 48, and the four floats after it go to location 7.
void GlRenderer::Impl::BindInstances(GLuint buffer, std::size_t byteOffset) {
  gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint i = 0; i < 4; ++i)
    gl.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData),
                           reinterpret_cast<void*>(byteOffset + 16 * i));
  gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(gl::InstanceData), reinterpret_cast<void*>(byteOffset + 64));
}

// Gives the GL name for a texture, with white standing in for null, and sends the pixels again
// when the version has changed. The name stays the same even if the size changes. Only an upload
// binds the texture, on whichever unit is active, so callers bind the result themselves.
GLuint GlRenderer::Impl::TextureFor(const std::shared_ptr<Texture>& texture) {
  const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
  TextureGpu& g = textures[t->id()];
  if (g.id == 0) {
    gl.GenTextures(1, &g.id);
    g.owner = t;
  }
  if (g.version != t->version()) {
    gl.BindTexture(GL_TEXTURE_2D, g.id);
    // Rows come without padding: a coverage row 5 pixels wide is 5 bytes, where GL's default
    // alignment of 4 would step 8.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Filters first: with a mipmapping one still set, the driver makes room for every level.
    GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // A coverage texture is one channel read back as white with that alpha: a quarter of the memory.
    const bool coverage = t->coverage();
    // A side of zero is raised to one, and without pixels the storage is made but its contents
    // stay undefined.
    gl.TexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, std::max(1, t->width()), std::max(1, t->height()), 0,
                  coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().empty() ? nullptr : t->pixels().data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, coverage ? GL_ONE : GL_RED);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, coverage ? GL_ONE : GL_GREEN);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, coverage ? GL_ONE : GL_BLUE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, coverage ? GL_RED : GL_ALPHA);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t->version();
    // Called only after glTexImage2D has taken its own copy of the pixels.
    t->Uploaded();
  }
  return g.id;
}

GlRenderer::Impl::TargetGpu* GlRenderer::Impl::TargetFor(const std::shared_ptr<RenderTarget>& target) {
  TargetGpu& t = targets[target->id()];
  if (t.fbo) return &t;
  t.owner = target;
  CreateTarget(t, target->size());
  return &t;
}

// Storage is made for one size, so a new size means a new target; the same size costs nothing.
void GlRenderer::Impl::EnsureScreen(PixelSize size) {
  if (screen.fbo && screen.size == size) return;
  if (screen.fbo) DeleteTarget(screen);
  screen = {};
  CreateTarget(screen, size);
}

// Colour is a texture, so it can be sampled later; depth is a renderbuffer, which cannot. The new
// framebuffer is left bound. An incomplete one is logged and kept, so TargetFor and EnsureScreen
// do not build it again on every call.
void GlRenderer::Impl::CreateTarget(TargetGpu& t, PixelSize size) {
  t.size = size;
  gl.GenTextures(1, &t.color);
  gl.BindTexture(GL_TEXTURE_2D, t.color);
  // GL's default minifying filter expects mipmaps, and without them the texture would count as
  // incomplete when sampled.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.size.width, t.size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.GenRenderbuffers(1, &t.depth);
  gl.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
  gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, t.size.width, t.size.height);
  gl.GenFramebuffers(1, &t.fbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Device::DebugLog("render target framebuffer incomplete");
}

// Reads whatever framebuffer is bound for reading, and waits for the GPU to finish drawing into
// it.
std::shared_ptr<Texture> GlRenderer::Impl::ReadBound(PixelSize size, bool opaque) {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.width) * size.height * 4);
  gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::vector<std::uint8_t> flipped(rows.size());
  const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
  // GL returns the bottom row first: at a height of 4, output row 0 is taken from row 3.
  for (int y = 0; y < size.height; ++y)
    std::copy_n(&rows[static_cast<std::size_t>(size.height - 1 - y) * stride], stride, &flipped[static_cast<std::size_t>(y) * stride]);
  if (opaque)
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  return Texture::Create(size.width, size.height, std::move(flipped));
}

namespace gl {

// Instances go into one stream: groups, casters, silhouettes, then singles. With groups of 3 and
// 2, one caster group of 2 and one silhouette group of 4, the starts are 0, 3, 5 and 7, and
// singlesFirst is 11. Adding instances afterwards would leave those starts wrong.
void ViewDraw::Upload() {
  r.instances.clear();
  for (auto* set : {&groups, &casters})
    for (auto& [key, g] : *set) {
      g.first = r.instances.size();
      r.instances.insert(r.instances.end(), g.instances.begin(), g.instances.end());
    }
  for (Group& g : silhouettes) {
    g.first = r.instances.size();
    r.instances.insert(r.instances.end(), g.instances.begin(), g.instances.end());
  }
  singlesFirst = r.instances.size();
  r.instances.insert(r.instances.end(), singles.begin(), singles.end());
  if (!r.instances.empty()) {
    gl.BindBuffer(GL_ARRAY_BUFFER, r.instanceStream);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.instances.size() * sizeof(InstanceData)), r.instances.data(),
                  GL_STREAM_DRAW);
  }
  std::size_t quadCount = r.quads.size() / 4;
  if (quadCount > 0) {
    gl.BindVertexArray(r.quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, r.quadVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.quads.size() * sizeof(QuadVertex)), r.quads.data(), GL_STREAM_DRAW);
    // The index pattern is the same for any quads, so it is rebuilt only to grow, at least
    // doubling: from room for 100, a need of 120 gives 200 and a need of 250 gives 250. Quad 2
    // uses 8 9 10, 8 10 11.
    if (quadCount > r.quadIndexCapacity) {
      std::size_t capacity = std::max<std::size_t>(quadCount, r.quadIndexCapacity * 2);
      std::vector<std::uint32_t> idx;
      idx.reserve(capacity * 6);
      for (std::uint32_t q = 0; q < capacity; ++q)
        idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
      // Lands in quadVao, bound above; under another vertex array it would replace that one's
      // index buffer.
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.quadIbo);
      gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
      r.quadIndexCapacity = capacity;
    }
  }
}

}  // namespace gl
}  // namespace pr
