#pragma once
// The GL renderer's state: its programs, the GPU copies of meshes, textures, targets and baked
// batches, and the buffers it streams each frame. Private to the GL renderer's files.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/BoundsMath.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/gl/GlShadowReach.h"

namespace pr {

class InstancedRenderer;
class Mesh;
class RenderTarget;
class Texture;
struct MeshVariant;

namespace gl {

constexpr int kShadowMapSize = 1024;
/// The sun's view moves in steps of this many shadow-map texels, so the depth of what never
/// moves can be kept from one frame to the next while the camera stays near.
constexpr int kShadowStepTexels = 64;
constexpr int kSweepEveryFrames = 120;

/// One instance as the mesh shader reads it: model matrix columns and colour.
struct InstanceData {
  float m[16];
  float c[4];
};
static_assert(sizeof(InstanceData) == 80);

/// A vertex of the world-space quads of particles and 3D text.
struct QuadVertex {
  float p[3];
  float uv[2];
  float c[4];
};

/// A vertex of the interface list as uploaded.
struct UiGpuVertex {
  float p[2];
  float uv[2];
  float c[4];
};

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  /// The view whose uniforms it holds (mesh programs).
  long long view = -1;
};

}  // namespace gl

struct GlRenderer::Impl {
  gl::Api gl;
  std::string description;
  gl::Program sky, skyGrid, quad, ui, uiPlain;
  std::unordered_map<std::uint32_t, gl::Program> meshPrograms;
  GLuint usedProgram = 0;
  long long viewCount = 0;  // views drawn, for the programs' uniforms

  struct MeshGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    bool faceted = false;  // Mesh::Faceted
    std::weak_ptr<const Mesh> owner;
  };
  struct TextureGpu {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Texture> owner;
  };
  struct TargetGpu {
    GLuint fbo = 0, color = 0, depth = 0;
    PixelSize size;
    std::weak_ptr<RenderTarget> owner;
  };
  // An instanced renderer baked into one mesh: llvmpipe runs its vertex stage once per instance,
  // so thousands of instances cost far more than the same vertices in one draw.
  // Baked in chunks of neighbouring instances, each with its box, so a stand half out of view
  // sends only the half in view through the vertex stage. A chunk lists its instances' farthest
  // triangles first, then the rest of their far ones, so a far chunk is the front of its own range.
  struct BatchChunk {
    GLsizei firstIndex = 0, indexCount = 0, farIndexCount = 0, farthestIndexCount = 0;
    Bounds bounds;  // object space
  };
  struct BatchGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    float farDistance = 0;  // the renderer's, kept up by each gather
    float farthestDistance = 0;
    int farTriangles = 0;   // as baked
    int farthestTriangles = 0;
    bool faceted = false;   // its mesh's Mesh::Faceted
    std::vector<BatchChunk> chunks;
    std::uint64_t version = 0;
    long long lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, MeshGpu> meshes;
  std::unordered_map<std::uint64_t, TextureGpu> textures;
  std::unordered_map<std::uint64_t, TargetGpu> targets;
  std::map<std::pair<std::uint32_t, std::uint32_t>, BatchGpu> batches;

  GLuint instanceStream = 0;
  GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
  std::size_t quadIndexCapacity = 0;  // quads
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLuint emptyVao = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  bool shadowMapFailed = false;
  // The shadow map's depth of the batches that cast and stand still (most of the stadium's
  // casters), drawn again only when the sun's view or one of them changes; each frame starts
  // from a copy of it and adds what moves.
  struct StillCaster {
    std::pair<std::uint32_t, std::uint32_t> batch;
    std::uint64_t version = 0;
    Mat4 object;
    bool operator==(const StillCaster& o) const {
      return batch == o.batch && version == o.version && std::equal(object.m, object.m + 16, o.object.m);
    }
  };
  struct StillShadow {
    GLuint fbo = 0, texture = 0;
    Mat4 lightViewProj;
    std::vector<StillCaster> casters;
    bool drawn = false;
  } still;
  ShadowReach reach;  // of the view being drawn
  // The window's picture is drawn here and copied to the window at the end of the frame, so it
  // can be read back at any time (the window's own buffers are undefined after a swap).
  TargetGpu screen;
  // The window's 3D view when it is drawn below the window's size.
  TargetGpu scaledView;
  long long frame = 0;
  bool inFrame = false;
  // Read-backs under way (GlReadBack.cpp): the pixels go to a buffer, picked up a frame later.
  struct PendingRead {
    GLuint buffer = 0;
    GLsync fence = nullptr;
    PixelSize size;
    long long frame = 0;  // started at
    std::function<void(std::shared_ptr<Texture>)> done;
  };
  std::vector<PendingRead> reads;

  // Scratch, kept between frames to avoid allocations.
  std::vector<gl::InstanceData> instances;
  std::vector<gl::QuadVertex> quads;

  // GlRenderer.cpp: the context and everything made on it.
  bool Init(std::string* why);
  void Shutdown();

  // GlPrograms.cpp
  /// A uniform's location, looked up once per program.
  GLint U(gl::Program& p, const char* name);
  GLuint Compile(GLenum type, const char* source, std::string* why);
  bool Link(gl::Program& p, const char* vs, const char* fs, std::string* why, const char* defines = "");
  /// The sky, quad and interface programs, and the mesh variants that check the mesh source.
  bool BuildPrograms(std::string* why);
  gl::Program* MakeMeshProgram(const MeshVariant& v, std::string* why);
  /// The program of a variant, built on first use; null if it does not build.
  gl::Program* MeshProgram(const MeshVariant& v);
  void Use(const gl::Program& p);

  // GlUploads.cpp
  /// A vertex array with its own vertex and index buffers, all three made and left bound.
  void CreateArrays(GLuint& vao, GLuint& vbo, GLuint& ibo);
  void DeleteArrays(GLuint& vao, GLuint& vbo, GLuint& ibo);
  /// The vertex arrays of the frame's quads and of the interface list.
  void CreateStreams();
  /// A vertex array with packed float attributes of `sizes` components each, from location 0.
  void CreateStream(GLuint& vao, GLuint& vbo, GLuint& ibo, std::initializer_list<GLint> sizes, GLsizei stride);
  void DeleteMesh(MeshGpu& m);
  void DeleteTarget(TargetGpu& t);
  /// Frees what belongs to meshes, textures, targets and batches that are gone.
  void Sweep();
  MeshGpu& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  /// Points the instance attributes of the bound mesh VAO at `byteOffset` in `buffer`.
  void BindInstances(GLuint buffer, std::size_t byteOffset);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  TargetGpu* TargetFor(const std::shared_ptr<RenderTarget>& target);
  /// The screen buffer at the window's current size.
  void EnsureScreen(PixelSize size);
  void CreateTarget(TargetGpu& t, PixelSize size);
  /// Reads the bound framebuffer's pixels into a texture, top row first.
  std::shared_ptr<Texture> ReadBound(PixelSize size, bool opaque);

  // GlBatches.cpp
  void DeleteBatch(BatchGpu& b);
  /// Bakes every instance of `ir` into the batch's buffers (object space).
  void Bake(BatchGpu& b, const InstancedRenderer& ir);
  void CreateBatchArrays(BatchGpu& b);

  // GlShadowPass.cpp
  /// The shadow map and its still casters' copy, made on first use; false if they cannot be.
  bool EnsureShadowMap();
  /// A depth texture of the shadow map's size, attached to a framebuffer of its own.
  bool CreateShadowDepth(GLuint& fbo, GLuint& texture);
};

}  // namespace pr
