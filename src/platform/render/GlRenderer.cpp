/*
 * Draws the views of a scene and the interface with OpenGL 3.3 into an off-screen buffer, which
 * EndFrame copies to the window. DrawView sorts the drawables into opaque groups, baked batches,
 * shadow casters and blended items, uploads their data once, then runs the passes in a fixed
 * order: shadow map, clear, depth of large things, opaque colour, sky, blended. Impl holds the GL
 * objects and caches them by resource id, so a resource is uploaded on first use and freed by a
 * periodic sweep. The expected order is BeginFrame, DrawView for each view, DrawUi, EndFrame, with
 * the window's context current throughout.
 */
#include "platform/render/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <map>
#include <unordered_map>

#include "platform/device/Device.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlMeshVariant.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlShadowReach.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text3D.h"
#include "platform/render/Window.h"
#include "platform/time/Time.h"

namespace pr {
namespace {

// Texels along one side of the square shadow map. The size of a texel in metres and the filter
// radius in map coordinates are both derived from it.
constexpr int kShadowMapSize = 1024;
// Used twice: as the interval between sweeps and as the age beyond which a batch is freed. Because
// ages are checked only at sweeps, an undrawn batch lives 121 to 240 frames: last drawn in frame
// 120 it is 120 old at frame 240, which is not enough, and goes at frame 360.
constexpr int kSweepEveryFrames = 120;
/// Opaque draws of at most this many triangles also go into the depth-only pass before colour.
constexpr long long kOccluderTriangles = 256;
/// ... and at least this many metres across on the ground.
constexpr float kOccluderMetres = 20;
/// The colour pass is handed to the rasteriser after this many draws or triangles.
constexpr int kFlushDraws = 24;
constexpr long long kFlushTriangles = 12000;
/// Side of the square cells an instanced batch is baked in, metres (object space).
constexpr float kChunkMetres = 12;

/// One instance as the mesh shader reads it: model matrix columns and colour.
struct InstanceData {
  // Four columns of four floats, read as attributes 3 to 6; the colour follows as attribute 7.
  float m[16];
  float c[4];
};
// The array is uploaded as raw bytes with this size as stride, and BindInstances places the colour
// at byte 64 (16 floats of 4 bytes), so padding or a new field would shift what the shader reads.
static_assert(sizeof(InstanceData) == 80);

/// A vertex of a baked batch: the instance's transform applied, its colour and origin kept.
struct BakedVertex {
  // The fields feed attributes 0, 1, 2, 7 and 8 in this order. Location 7 also carries the colour
  // of streamed instances, so both paths deliver it in the same place.
  float p[3];
  float n[3];
  float uv[2];
  float c[4];
  // The instance's position in the batch's object space, the same for all vertices of one
  // instance. Once the transform is baked into p it could not be recovered from there.
  float origin[3];
};

/// A vertex of the world-space quads of particles and 3D text.
struct QuadVertex {
  // Init spells the offsets of these fields out as 0, 12 and 20 bytes, so a change here needs the
  // same change there.
  float p[3];
  float uv[2];
  float c[4];
};

/// A vertex of the interface list as uploaded.
struct UiGpuVertex {
  // Init spells these offsets out as 0, 8 and 16 bytes; keep the two in step.
  float p[2];
  float uv[2];
  float c[4];
};

InstanceData MakeInstance(const Mat4& m, Color c) {
  InstanceData d{};
  std::copy(std::begin(m.m), std::end(m.m), d.m);
  d.c[0] = c.r;
  d.c[1] = c.g;
  d.c[2] = c.b;
  d.c[3] = c.a;
  return d;
}

// A linked GL program with what is remembered about it. In the mesh program cache an id of 0
// records a variant that failed to build.
struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  /// The view whose uniforms it holds (mesh programs).
  long long view = -1;
};

// Used by DrawView when a view brings no environment. The static outlives the call, so a reference
// can be returned.
const Environment& DefaultEnvironment() {
  static const Environment defaults;
  return defaults;
}

}  // namespace

// The GL state behind the renderer. The small structs below hold bare GL names without
// destructors, so they can be copied freely, but the objects are released only through Shutdown,
// Sweep or the Delete methods.
struct GlRenderer::Impl {
  gl::Api gl;
  std::string description;
  Program sky, quad, ui;
  // Keyed by MeshVariant::Key(). Pointers to elements of an unordered_map survive later
  // insertions, which is why MeshProgram can hand them out.
  std::unordered_map<std::uint32_t, Program> meshPrograms;
  // Mirrors the program GL has bound, so a switch must go through Use; a direct gl.UseProgram
  // elsewhere would leave this stale and make Use skip a needed bind.
  GLuint usedProgram = 0;
  // Raised before a view's first mesh draw, so it is at least 1 by then and the -1 of a new
  // Program cannot match it: the first use sets the uniforms.
  long long viewCount = 0;  // views drawn, for the programs' uniforms

  struct MeshGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Weak, so the cache does not keep a mesh alive; Sweep frees the buffers once it has expired.
    std::weak_ptr<const Mesh> owner;
  };
  struct TextureGpu {
    GLuint id = 0;
    // The version of the pixels last uploaded; TextureFor uploads again when the texture's own
    // version differs.
    std::uint64_t version = 0;
    std::weak_ptr<Texture> owner;
  };
  struct TargetGpu {
    GLuint fbo = 0, color = 0, depth = 0;
    // The size the attachments were allocated with. Viewport, read-back and the final copy go by
    // this rather than by the window or target of the moment.
    PixelSize size;
    std::weak_ptr<RenderTarget> owner;
  };
  // An instanced renderer baked into one mesh: llvmpipe runs its vertex stage once per instance,
  // so thousands of instances cost far more than the same vertices in one draw.
  // Baked in chunks of neighbouring instances, each with its box, so a stand half out of view
  // sends only the half in view through the vertex stage.
  struct BatchChunk {
    // Counted in indices, not bytes. The chunks lie one after another in the index buffer without
    // gaps, which lets drawBatch join neighbours into one call.
    GLsizei firstIndex = 0, indexCount = 0;
    Bounds bounds;  // object space
  };
  struct BatchGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::vector<BatchChunk> chunks;
    // The renderer's version at the last bake; a difference makes DrawView bake again.
    std::uint64_t version = 0;
    // The last frame in which the renderer was in view or, casting shadows, inside the shadow map.
    // Batches have no weak owner, so Sweep judges them by this age, and one that stays unseen is
    // freed even if its renderer still exists.
    long long lastFrame = 0;
  };
  std::unordered_map<std::uint64_t, MeshGpu> meshes;
  std::unordered_map<std::uint64_t, TextureGpu> textures;
  std::unordered_map<std::uint64_t, TargetGpu> targets;
  // Keyed by handle slot and generation, so a slot taken again under another generation gets its
  // own batch. Elements of a std::map stay put on insertion, and DrawView keeps pointers to them
  // while it adds more.
  std::map<std::pair<std::uint32_t, std::uint32_t>, BatchGpu> batches;

  // One buffer for all streamed instances, refilled by each view that has any; groups and single
  // meshes address their part by offset.
  GLuint instanceStream = 0;
  GLuint quadVao = 0, quadVbo = 0, quadIbo = 0;
  // How many quads the index buffer already covers. The index pattern does not depend on the
  // quads' content, so the buffer is rewritten only to grow.
  std::size_t quadIndexCapacity = 0;  // quads
  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  // The core profile demands a bound vertex array even for a draw without attributes, such as the
  // sky's.
  GLuint emptyVao = 0;
  // Shared by all views: each one with shadows clears and refills the map before its colour pass.
  GLuint shadowFbo = 0, shadowTexture = 0;
  ShadowReach reach;  // of the view being drawn
  // The window's picture is drawn here and copied to the window at the end of the frame, so it
  // can be read back at any time (the window's own buffers are undefined after a swap).
  TargetGpu screen;
  // Advanced by BeginFrame; times the sweeps and stamps the batches.
  long long frame = 0;
  bool inFrame = false;

  // Scratch, kept between frames to avoid allocations.
  std::vector<InstanceData> instances;
  // Four consecutive vertices per quad, so size() / 4 is both the number of quads and the index of
  // the next one.
  std::vector<QuadVertex> quads;

  // Looks a uniform up once per program and remembers the answer, including -1 for a name the
  // linked program lacks. GL ignores writes to location -1, so callers may set uniforms that some
  // variants have compiled out. The program must be in use when the location is written to.
  GLint U(Program& p, const char* name) {
    auto it = p.locations.find(name);
    if (it != p.locations.end()) return it->second;
    GLint loc = gl.GetUniformLocation(p.id, name);
    p.locations.emplace(name, loc);
    return loc;
  }

  // Returns the shader's name, or 0 after deleting it and putting the compiler's log into `why`,
  // which may be null. Logs longer than the local buffer are cut off.
  GLuint Compile(GLenum type, const char* source, std::string* why) {
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 1, &source, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
      if (why) *why = std::string("shader does not compile: ") + log;
      gl.DeleteShader(s);
      return 0;
    }
    return s;
  }

  // Builds both stages and links them into `p`. After a compile error p.id is still 0; after a
  // link error it holds the unusable program, which MakeMeshProgram then deletes.
  bool Link(Program& p, const char* vs, const char* fs, std::string* why, const char* defines = "") {
    // GLSL wants #version ahead of everything but comments and white space, so it is put on here
    // in front of the defines, and the sources handed in must not carry their own.
    std::string vertex = std::string("#version 330 core\n") + defines + vs;
    std::string fragment = std::string("#version 330 core\n") + defines + fs;
    GLuint v = Compile(GL_VERTEX_SHADER, vertex.c_str(), why);
    GLuint f = v ? Compile(GL_FRAGMENT_SHADER, fragment.c_str(), why) : 0;
    if (!v || !f) return false;
    p.id = gl.CreateProgram();
    gl.AttachShader(p.id, v);
    gl.AttachShader(p.id, f);
    gl.LinkProgram(p.id);
    // Still attached, the shaders are only marked for deletion here and disappear together with
    // the program.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      gl.GetProgramInfoLog(p.id, sizeof log, nullptr, log);
      if (why) *why = std::string("shaders do not link: ") + log;
      return false;
    }
    return true;
  }

  // Builds the variant and stores it under its key. The key must not be in the map yet, since
  // emplace would keep the old entry and the new program would be lost.
  Program* MakeMeshProgram(const MeshVariant& v, std::string* why) {
    Program p;
    std::string defines = v.Defines();
    // Colour and depth variants share one vertex source; they differ in the fragment source and
    // the defines.
    if (!Link(p, gl::kMeshVertex, v.depth ? gl::kDepthFragment : gl::kMeshFragment, why, defines.c_str())) {
      if (p.id) gl.DeleteProgram(p.id);
      return nullptr;
    }
    return &meshPrograms.emplace(v.Key(), std::move(p)).first->second;
  }

  /// The program of a variant, built on first use; null if it does not build.
  Program* MeshProgram(const MeshVariant& v) {
    auto it = meshPrograms.find(v.Key());
    // An entry with id 0 is a failure seen before: it yields null at once instead of compiling
    // again at each draw.
    if (it != meshPrograms.end()) return it->second.id ? &it->second : nullptr;
    std::string why;
    if (Program* made = MakeMeshProgram(v, &why)) return made;
    Device::DebugLog("mesh shader variant " + std::to_string(v.Key()) + " left out: " + why);
    // The empty entry makes a failing variant compile and log once. Its draws are then skipped
    // while the rest of the scene goes on.
    meshPrograms.emplace(v.Key(), Program{});
    return nullptr;
  }

  // Binds only on a change, as neighbouring draws often share a program.
  void Use(const Program& p) {
    if (usedProgram != p.id) gl.UseProgram(p.id);
    usedProgram = p.id;
  }

  // Needs a current context. Function pointers come first because everything after them calls
  // through them; then the version, the programs and the fixed buffers. On false, `why` says what
  // was wrong.
  bool Init(std::string* why) {
    const char* missing = nullptr;
    if (!gl.Load(&missing)) {
      if (why) *why = std::string("OpenGL function missing: ") + (missing ? missing : "?");
      return false;
    }
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // GetString may return null, and a std::string cannot be made from that.
    auto str = [&](GLenum e) {
      const GLubyte* s = gl.GetString(e);
      return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description = "OpenGL " + str(GL_VERSION) + " on " + str(GL_RENDERER);
    // Folds the version into one number: 3.3 gives 33 and passes, 3.2 gives 32 and is refused.
    // Contexts before 3.0 do not know these two queries and leave the zeros in place, so they are
    // refused too.
    if (major * 10 + minor < 33) {
      if (why) *why = "OpenGL 3.3 is needed; this context offers " + str(GL_VERSION);
      return false;
    }
    // The || stops at the first failure, so `why` keeps the message that belongs to it.
    if (!Link(sky, gl::kSkyVertex, gl::kSkyFragment, why) || !Link(quad, gl::kQuadVertex, gl::kQuadFragment, why) ||
        !Link(ui, gl::kUiVertex, gl::kUiFragment, why))
      return false;
    // The rest are built on first use; these check the mesh source at start.
    MeshVariant everything;
    everything.shadowed = everything.fog = everything.mix = everything.wave = true;
    MeshVariant bakedDepth;
    bakedDepth.baked = bakedDepth.depth = bakedDepth.wave = true;
    // A mistake in the mesh source thus stops creation with a message, rather than showing up
    // later as missing objects. The three programs stay cached for drawing.
    for (const MeshVariant& v : {MeshVariant{}, everything, bakedDepth})
      if (!MakeMeshProgram(v, why)) return false;

    gl.GenBuffers(1, &instanceStream);
    gl.GenVertexArrays(1, &emptyVao);

    gl.GenVertexArrays(1, &quadVao);
    gl.GenBuffers(1, &quadVbo);
    gl.GenBuffers(1, &quadIbo);
    // The vertex array must be bound first: it records the element buffer binding, and each
    // VertexAttribPointer records the array buffer bound at that moment.
    gl.BindVertexArray(quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, quadVbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
    for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
    // Byte offsets into QuadVertex: three floats of position end at 12, two of uv at 20, and the
    // colour follows.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(0));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(12));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), reinterpret_cast<void*>(20));

    gl.GenVertexArrays(1, &uiVao);
    gl.GenBuffers(1, &uiVbo);
    gl.GenBuffers(1, &uiIbo);
    gl.BindVertexArray(uiVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, uiVbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    for (GLuint i = 0; i < 3; ++i) gl.EnableVertexAttribArray(i);
    // Byte offsets into UiGpuVertex: two floats of position end at 8, two of uv at 16.
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex), reinterpret_cast<void*>(0));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex), reinterpret_cast<void*>(8));
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex), reinterpret_cast<void*>(16));
    // Unbound so that a later element buffer bind does not land in this vertex array.
    gl.BindVertexArray(0);

    gl.GenTextures(1, &shadowTexture);
    gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                  GL_UNSIGNED_INT, nullptr);
    // Together with the compare mode below, linear filtering lets a lookup blend the results of
    // neighbouring depth comparisons, which softens the edge, instead of averaging depths.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup now returns the outcome of a test, reference depth less than or equal to the stored
    // depth meaning lit, rather than the depth itself.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl.GenFramebuffers(1, &shadowFbo);
    gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour image here. Left pointing at a colour attachment, the draw and read
    // buffers could make the framebuffer incomplete in GL 3.3.
    gl.DrawBuffer(GL_NONE);
    gl.ReadBuffer(GL_NONE);
    bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      if (why) *why = "the shadow map framebuffer is incomplete";
      return false;
    }
    return true;
  }

  // Releases everything and must run once, with the context current: the maps keep their now dead
  // names. GL ignores deletion of name 0, so variants that failed to build need no special case.
  void Shutdown() {
    for (auto& [id, m] : meshes) DeleteMesh(m);
    for (auto& [id, t] : textures) gl.DeleteTextures(1, &t.id);
    for (auto& [id, t] : targets) DeleteTarget(t);
    for (auto& [id, b] : batches) DeleteBatch(b);
    if (screen.fbo) DeleteTarget(screen);
    GLuint buffers[] = {instanceStream, quadVbo, quadIbo, uiVbo, uiIbo};
    gl.DeleteBuffers(5, buffers);
    GLuint vaos[] = {emptyVao, quadVao, uiVao};
    gl.DeleteVertexArrays(3, vaos);
    gl.DeleteTextures(1, &shadowTexture);
    gl.DeleteFramebuffers(1, &shadowFbo);
    for (Program* p : {&sky, &quad, &ui}) gl.DeleteProgram(p->id);
    for (auto& [key, p] : meshPrograms) gl.DeleteProgram(p.id);
  }

  // Leaves the old names in the struct, so the caller has to drop the entry afterwards, as Sweep
  // does.
  void DeleteMesh(MeshGpu& m) {
    gl.DeleteVertexArrays(1, &m.vao);
    gl.DeleteBuffers(1, &m.vbo);
    gl.DeleteBuffers(1, &m.ibo);
  }
  void DeleteBatch(BatchGpu& b) {
    gl.DeleteVertexArrays(1, &b.vao);
    gl.DeleteBuffers(1, &b.vbo);
    gl.DeleteBuffers(1, &b.ibo);
  }

  /// Bakes every instance of `ir` into the batch's buffers (object space).
  void Bake(BatchGpu& b, const InstancedRenderer& ir) {
    // Objects and attribute layout are made at the first bake only; later bakes refill the same
    // buffers.
    if (!b.vao) {
      gl.GenVertexArrays(1, &b.vao);
      gl.GenBuffers(1, &b.vbo);
      gl.GenBuffers(1, &b.ibo);
      gl.BindVertexArray(b.vao);
      gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
      // No divisor is set, so unlike in MeshFor the colour at location 7 advances per vertex here.
      const GLuint locations[] = {0, 1, 2, 7, 8};
      const GLint sizes[] = {3, 3, 2, 4, 3};
      const std::size_t offsets[] = {offsetof(BakedVertex, p), offsetof(BakedVertex, n), offsetof(BakedVertex, uv),
                                     offsetof(BakedVertex, c), offsetof(BakedVertex, origin)};
      for (int i = 0; i < 5; ++i) {
        gl.EnableVertexAttribArray(locations[i]);
        gl.VertexAttribPointer(locations[i], sizes[i], GL_FLOAT, GL_FALSE, sizeof(BakedVertex),
                               reinterpret_cast<void*>(offsets[i]));
      }
    }
    const Mesh& mesh = *ir.mesh;
    const std::vector<MeshInstance>& all = ir.instances();
    // Opaque instances are regrouped by cell; blended ones keep their order.
    std::vector<std::size_t> order(all.size());
    // Zero throughout for blended batches, which therefore end up as a single chunk in their given
    // order.
    std::vector<std::int64_t> cell(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
      order[i] = i;
      // One number per cell. Position x 25, z -3 gives cells 2 and -1, hence 2 * 1000003 - 1 =
      // 2000005. Floor rather than truncation keeps z -3 and z 3 in different cells. Two cells
      // could share a number only if their z indices lay a multiple of 1000003 apart, and that
      // would merely widen a chunk's box.
      if (ir.material && ir.material->blend == BlendMode::Opaque)
        cell[i] = static_cast<std::int64_t>(std::floor(all[i].position.x / kChunkMetres)) * 1000003 +
                  static_cast<std::int64_t>(std::floor(all[i].position.z / kChunkMetres));
    }
    // Stable, so instances within a cell, and all of a blended batch, keep the renderer's order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t c) { return cell[a] < cell[c]; });
    std::vector<BakedVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(mesh.vertices.size() * all.size());
    indices.reserve(mesh.indices.size() * all.size());
    b.chunks.clear();
    for (std::size_t k = 0; k < order.size(); ++k) {
      const MeshInstance& inst = all[order[k]];
      // After the sort equal cells are neighbours, so a change of number starts the next chunk at
      // the index reached so far.
      if (k == 0 || cell[order[k]] != cell[order[k - 1]])
        b.chunks.push_back({static_cast<GLsizei>(indices.size()), 0, EmptyBounds()});
      BatchChunk& chunk = b.chunks.back();
      // Only the instance's own transform is baked. The renderer's is applied at draw time through
      // uObject, so moving the whole renderer needs no new bake.
      Mat4 m = Mat4::TRS(inst.position, inst.rotation, inst.scale);
      // The mesh's indices count from its own first vertex and are shifted by what is already
      // written: with 24 vertices per mesh, the third instance starts at 48.
      auto base = static_cast<std::uint32_t>(vertices.size());
      for (const MeshVertex& v : mesh.vertices) {
        Vec3 p = m.TransformPoint(v.position);
        // Scale in the matrix changes the length of the normal, hence the normalising.
        Vec3 n = m.TransformVector(v.normal).Normalized();
        vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.uv.x, v.uv.y},
                            {inst.color.r, inst.color.g, inst.color.b, inst.color.a},
                            {inst.position.x, inst.position.y, inst.position.z}});
        Encapsulate(chunk.bounds, {p, p});
      }
      for (std::uint32_t i : mesh.indices) indices.push_back(base + i);
      // Recomputed after each instance, so the last one of the cell leaves the full count.
      chunk.indexCount = static_cast<GLsizei>(indices.size()) - chunk.firstIndex;
    }
    // The index upload below goes to whichever element buffer the bound vertex array holds, so
    // this bind decides its destination. The array buffer is not part of that state and is bound
    // separately.
    gl.BindVertexArray(b.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BakedVertex)), vertices.data(),
                  GL_STATIC_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
    gl.BindVertexArray(0);
    b.indexCount = static_cast<GLsizei>(indices.size());
    // Recorded last; until the renderer's version changes again, DrawView skips the bake.
    b.version = ir.version();
  }

  void DeleteTarget(TargetGpu& t) {
    gl.DeleteFramebuffers(1, &t.fbo);
    gl.DeleteTextures(1, &t.color);
    gl.DeleteRenderbuffers(1, &t.depth);
  }

  /// Frees what belongs to meshes, textures, targets and batches that are gone.
  void Sweep() {
    // Each loop goes on from the iterator that erase returns, as the erased one is no longer
    // valid. DrawView holds pointers into these maps while it runs, so a sweep has to happen
    // between views; BeginFrame is the place for it.
    for (auto it = meshes.begin(); it != meshes.end();)
      if (it->second.owner.expired()) DeleteMesh(it->second), it = meshes.erase(it);
      else ++it;
    for (auto it = textures.begin(); it != textures.end();)
      if (it->second.owner.expired()) gl.DeleteTextures(1, &it->second.id), it = textures.erase(it);
      else ++it;
    for (auto it = targets.begin(); it != targets.end();)
      if (it->second.owner.expired()) DeleteTarget(it->second), it = targets.erase(it);
      else ++it;
    // Goes by age, having no owner to ask.
    for (auto it = batches.begin(); it != batches.end();)
      if (frame - it->second.lastFrame > kSweepEveryFrames) DeleteBatch(it->second), it = batches.erase(it);
      else ++it;
  }

  // Uploads a mesh the first time its id is seen. There is no version check as there is for
  // textures, so vertices and indices must not change after the first draw. The upload leaves no
  // vertex array bound, so callers bind the returned one themselves.
  MeshGpu& MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes.find(mesh->id());
    if (it != meshes.end()) return it->second;
    MeshGpu m;
    m.owner = mesh;
    m.indexCount = static_cast<GLsizei>(mesh->indices.size());
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vbo);
    gl.GenBuffers(1, &m.ibo);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                  mesh->vertices.data(), GL_STATIC_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                  mesh->indices.data(), GL_STATIC_DRAW);
    // Attributes 0 to 2 come from the mesh; 3 to 7 are per instance and get their pointers from
    // BindInstances, which has to run before each draw.
    for (GLuint i = 0; i < 8; ++i) gl.EnableVertexAttribArray(i);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    for (GLuint i = 3; i < 8; ++i) gl.VertexAttribDivisor(i, 1);
    gl.BindVertexArray(0);
    return meshes.emplace(mesh->id(), m).first->second;
  }

  /// Points the instance attributes of the bound mesh VAO at `byteOffset` in `buffer`.
  void BindInstances(GLuint buffer, std::size_t byteOffset) {
    // Core 3.3 has no draw call with a first instance, so the pointers are moved instead. Starting
    // at instance 10 means byte 800: the columns lie at 800, 816, 832 and 848, the colour at 864.
    // The buffer must be bound first because the pointer calls capture it.
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    for (GLuint i = 0; i < 4; ++i)
      gl.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                             reinterpret_cast<void*>(byteOffset + 16 * i));
    gl.VertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(byteOffset + 64));
  }

  // Returns the GL texture for `texture`, or for the shared white one when it is null, so
  // untextured draws can use the same shader. An upload changes the binding of the active texture
  // unit, so bind the result after the call.
  GLuint TextureFor(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    // Creates an empty entry for an unknown id; its id of 0 triggers the set-up below.
    TextureGpu& g = textures[t->id()];
    if (g.id == 0) {
      gl.GenTextures(1, &g.id);
      g.owner = t;
    }
    // The whole image is specified again, which also covers a changed size. Filtering is set here
    // too, so a change of `smooth` shows only along with a new version.
    if (g.version != t->version()) {
      gl.BindTexture(GL_TEXTURE_2D, g.id);
      gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
      // An image without pixels still gets storage of at least 1 by 1, with undefined content.
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t->width()), std::max(1, t->height()), 0, GL_RGBA,
                    GL_UNSIGNED_BYTE, t->pixels().empty() ? nullptr : t->pixels().data());
      GLint filter = t->smooth ? GL_LINEAR : GL_NEAREST;
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      g.version = t->version();
    }
    return g.id;
  }

  // Creates the GL side of a target on first use and finds it by id afterwards. Creation leaves
  // its framebuffer bound; DrawView binds the one it wants right after.
  TargetGpu* TargetFor(const std::shared_ptr<RenderTarget>& target) {
    TargetGpu& t = targets[target->id()];
    if (t.fbo) return &t;
    t.owner = target;
    CreateTarget(t, target->size());
    return &t;
  }

  /// The screen buffer at the window's current size.
  void EnsureScreen(PixelSize size) {
    // Called by both BeginFrame and DrawView, so it usually ends here. A changed size drops the
    // buffer with everything drawn into it so far.
    if (screen.fbo && screen.size == size) return;
    if (screen.fbo) DeleteTarget(screen);
    screen = {};
    CreateTarget(screen, size);
  }

  // Colour is a texture, so that it can be sampled; depth is never sampled here and gets a
  // renderbuffer. The new framebuffer stays bound on return.
  void CreateTarget(TargetGpu& t, PixelSize size) {
    t.size = size;
    gl.GenTextures(1, &t.color);
    gl.BindTexture(GL_TEXTURE_2D, t.color);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.size.width, t.size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, which this texture has none of, so it must be
    // replaced for sampling to work.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

  /// Reads the bound framebuffer's pixels into a texture, top row first.
  std::shared_ptr<Texture> ReadBound(PixelSize size, bool opaque) {
    // GL delivers the bottom row first. The cast makes the product a size_t, so large pictures do
    // not overflow an int.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.width) * size.height * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<std::uint8_t> flipped(rows.size());
    const std::size_t stride = static_cast<std::size_t>(size.width) * 4;
    // With a height of 3, output row 0 is taken from row 2, row 1 from row 1 and row 2 from row 0.
    for (int y = 0; y < size.height; ++y)
      std::copy_n(&rows[static_cast<std::size_t>(size.height - 1 - y) * stride], stride, &flipped[static_cast<std::size_t>(y) * stride]);
    // Clears and blending may leave other alpha values in the buffer, and a picture of the screen
    // should not be see-through.
    if (opaque)
      for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return Texture::Create(size.width, size.height, std::move(flipped));
  }
};

// Takes over the window, which is destroyed along with the argument if creation fails. Its context
// must already be current, since Init calls GL straight away. On failure null is returned with the
// reason in `why`.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::unique_ptr<Window> window, std::string* why) {
  if (!window) {
    if (why) *why = "no window to draw into";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  if (!impl->Init(why)) return nullptr;
  Device::DebugLog("renderer: " + impl->description);
  return std::make_unique<GlRenderer>(std::move(window), std::move(impl));
}

GlRenderer::GlRenderer(std::unique_ptr<Window> window, std::unique_ptr<Impl> impl)
    : window_(std::move(window)), impl_(std::move(impl)) {}

// GL deletes names in whichever context is current, so the window's own is selected first. Both
// members still exist here, as they are destroyed after the body.
GlRenderer::~GlRenderer() {
  window_->MakeCurrent();
  impl_->Shutdown();
}

PixelSize GlRenderer::ScreenSize() const { return window_->size(); }

std::string GlRenderer::Description() const { return impl_->description; }

// Sizes the screen buffer to the window and, on every 120th frame, sweeps the caches while no view
// holds pointers into them.
void GlRenderer::BeginFrame() {
  ++impl_->frame;
  impl_->inFrame = true;
  impl_->EnsureScreen(window_->size());
  if (impl_->frame % kSweepEveryFrames == 0) impl_->Sweep();
}

void GlRenderer::EndFrame() {
  auto& gl = impl_->gl;
  impl_->inFrame = false;
  // The buffer's size, not the window's, as the window may have been resized since the buffer was
  // made.
  PixelSize s = impl_->screen.size;
  gl.BindFramebuffer(GL_READ_FRAMEBUFFER, impl_->screen.fbo);
  gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Both rectangles are equal, so pixels are copied one to one without filtering. A blit obeys the
  // scissor test, which is why DrawUi switches it off when it ends.
  gl.BlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  window_->Swap();
}

// Works at any point once a screen buffer exists; before that it returns a new texture of the
// window's size. It leaves framebuffer 0 bound, which the draw methods do not mind because they
// bind their own.
std::shared_ptr<Texture> GlRenderer::CaptureScreen() {
  auto& gl = impl_->gl;
  if (!impl_->screen.fbo) return Texture::Create(window_->size().width, window_->size().height);
  gl.BindFramebuffer(GL_FRAMEBUFFER, impl_->screen.fbo);
  gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
  auto picture = impl_->ReadBound(impl_->screen.size, true);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTarget& target) {
  // Looks up without inserting: a target that was never drawn into has no GL side yet and yields a
  // new texture of its size.
  auto it = impl_->targets.find(target.id());
  if (it == impl_->targets.end()) return Texture::Create(target.width(), target.height());
  auto& gl = impl_->gl;
  gl.BindFramebuffer(GL_FRAMEBUFFER, it->second.fbo);
  gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
  // Keeps the alpha, unlike CaptureScreen, so what is drawn on a clear background can be laid over
  // something else.
  auto picture = impl_->ReadBound(it->second.size, false);
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return picture;
}

namespace {

// What renderers must have in common to be drawn in one call. The pointers are only compared; the
// Group holds the shared ownership.
struct GroupKey {
  const Mesh* mesh;
  const Material* material;  // null: any plain material, its colour carried by each instance
  bool receive;
  bool unlit;
  bool operator<(const GroupKey& o) const {
    return std::tie(mesh, material, receive, unlit) < std::tie(o.mesh, o.material, o.receive, o.unlit);
  }
};

/// Whether all a material gives the shader is its colour (and whether it is lit): renderers of
/// such materials and one mesh are drawn together, each instance in its own colour.
bool IsPlain(const Material& m) {
  // A material with a wave, emission, pattern or colour mix needs uniforms of its own and cannot
  // share a draw. The mix counts only when both colours are set, the same test as in setMaterial.
  return m.pattern == Pattern::None && m.emission.r == 0 && m.emission.g == 0 && m.emission.b == 0 &&
         WaveLift(m) == 0 && !(m.HasColor("Color_01") && m.HasColor("Color_02"));
}

/// Opaque renderers of one mesh and material drawn instanced in one pass: in view, or casting
/// into the shadow map.
struct Group {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;  // the first one's, when plain ones share the group
  bool receive = true;
  bool plain = false;  // the instances carry their materials' colours
  std::vector<InstanceData> instances;
  // Index of the first instance in the shared stream, known only after the gathering is finished.
  std::size_t first = 0;
  float nearest = 0;  // metres from the camera to the nearest in view
  float widest = 0;   // metres across the widest in view, on the ground
  Bounds bounds = EmptyBounds();  // round those in view
};

// An opaque instanced renderer gathered for one view. The pointers hold for the duration of
// DrawView.
struct Batch {
  InstancedRenderer* renderer;
  GlRenderer::Impl::BatchGpu* gpu;
  bool inView, inLight;
  // Metres to the nearest point of the box, as for groups, so that both sort together.
  float distance;
  float width;
  /// Per chunk in view: 1 when a shadow may fall on it, 0 when none can, -1 out of view.
  std::vector<signed char> shade = {};
};

/// What a group of plain materials is drawn with: their colours come with the instances.
const Material& PlainWhite() {
  static const Material white;
  return white;
}

/// Metres a box spans on the ground, along its longer side.
float GroundWidth(const Bounds& b) { return std::max(b.max.x - b.min.x, b.max.z - b.min.z); }

// One blended thing to be drawn far to near. Meshes, particles and text use `first`, batches use
// `batch` instead.
struct TransparentItem {
  enum class Kind { Mesh, Batch, Particles, Text } kind;
  float distance = 0;
  Drawable* drawable = nullptr;
  std::size_t first = 0;  // instance index (mesh) or first quad (particles, text)
  std::size_t count = 0;
  GlRenderer::Impl::BatchGpu* batch = nullptr;
};

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// Expects the corners in the order top left, top right, bottom right, bottom left as the texture
// sees them. The index buffer joins them as 0, 1, 2 and 0, 2, 3, so another order would twist the
// quad.
void PushQuad(std::vector<QuadVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect uv, Color color) {
  auto v = [&](Vec3 p, float u, float t) {
    out.push_back({{p.x, p.y, p.z}, {u, t}, {color.r, color.g, color.b, color.a}});
  };
  v(a, uv.x, uv.y);
  v(b, uv.right(), uv.y);
  v(c, uv.right(), uv.bottom());
  v(d, uv.x, uv.bottom());
}

// Spans each particle's quad along the camera's right and up axes, so it faces the view. The
// corners are in world space and have to be built anew for each view.
void BuildParticleQuads(const ParticleSystem& ps, const Camera& cam, std::vector<QuadVertex>& out) {
  Vec3 right = cam.transform().right(), up = cam.transform().up();
  for (const Particle& p : ps.particles()) {
    // Particles simulated locally follow the system's transform at this moment. Only the position
    // is transformed, so its scale does not alter the particle size.
    Vec3 pos = ps.simulateInWorldSpace ? p.position : ps.transform().TransformPoint(p.position);
    float half = p.size * 0.5f;
    // Share of the life used up. A lifetime of 0 counts as finished, which also avoids the
    // division.
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    Color c = p.color;
    // fadeOut is the share of life spent fading: with 0.25, a particle at 0.9 of its life keeps
    // 0.1 / 0.25 = 0.4 of its alpha.
    if (ps.fadeOut > 0) c.a *= Clamp01((1 - life) / ps.fadeOut);
    Vec3 ax = right * half, ay = up * half;
    // The spin turns the quad in the view plane and also narrows it to between a quarter and the
    // whole of its width, which reads as tumbling although the quad keeps facing the camera.
    if (ps.flutter) {
      float cs = std::cos(p.spin), sn = std::sin(p.spin);
      float width = 0.25f + 0.75f * std::fabs(std::cos(p.spin * 1.7f));
      ax = (right * cs + up * sn) * (half * width);
      ay = (up * cs - right * sn) * half;
    }
    PushQuad(out, pos - ax + ay, pos + ax + ay, pos + ax - ay, pos - ax - ay, {0, 0, 1, 1}, c);
  }
}

// Lays the text out in pixels at the font's baked height and scales the result, so characterSize
// is the height of a line in local units. With a 40 pixel line and size 0.5 the scale is 0.0125,
// so a 200 pixel wide text is 2.5 units wide and, centred, starts at -1.25.
void BuildTextQuads(const Text3D& t, std::vector<QuadVertex>& out) {
  const Font& font = t.UsedFont();
  float baked = font.bakedPixelHeight();
  float lineHeight = font.LineHeight(baked);
  // A line height of 0 would divide by zero below.
  if (lineHeight <= 0 || t.text.empty()) return;
  float s = t.characterSize / lineHeight;
  Vec2 size = font.Measure(t.text, baked) * s;
  float left = t.alignment == TextAlign::Left ? 0 : t.alignment == TextAlign::Center ? -size.x / 2 : -size.x;
  float top = t.anchor == TextAnchor::Top ? 0 : t.anchor == TextAnchor::Middle ? size.y / 2 : size.y;
  int align = t.alignment == TextAlign::Left ? -1 : t.alignment == TextAlign::Center ? 0 : 1;
  Mat4 world = t.transform().LocalToWorld();
  for (const PlacedGlyph& g : font.Layout(t.text, baked, align)) {
    // Layout y grows downwards and local y upwards, hence the subtraction from the top.
    auto at = [&](float px, float py) { return world.TransformPoint({left + px * s, top - py * s, 0}); };
    PushQuad(out, at(g.rect.x, g.rect.y), at(g.rect.right(), g.rect.y), at(g.rect.right(), g.rect.bottom()),
             at(g.rect.x, g.rect.bottom()), g.uv, t.color);
  }
}

}  // namespace

// Draws one view into the camera's target or the screen buffer. Everything is gathered and
// uploaded before the first draw, because groups, casters and single meshes share one instance
// buffer.
void GlRenderer::DrawView(const View& view, const std::vector<Drawable*>& visible) {
  Impl& r = *impl_;
  auto& gl = r.gl;
  r.EnsureScreen(window_->size());
  PixelSize size = r.screen.size;
  GLuint framebuffer = r.screen.fbo;
  if (view.camera && view.camera->targetTexture) {
    Impl::TargetGpu* t = r.TargetFor(view.camera->targetTexture);
    framebuffer = t->fbo;
    size = t->size;
  }
  const Environment& env = view.environment ? *view.environment : DefaultEnvironment();
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // Clears obey the scissor test and the write masks, so these are reset before any clear.
  gl.Disable(GL_SCISSOR_TEST);
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl.DepthMask(GL_TRUE);
  gl.Viewport(0, 0, size.width, size.height);
  // Without a camera there is nothing to project with; the view just becomes the horizon colour.
  if (!view.camera) {
    gl.ClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  Camera& cam = *view.camera;
  const Mat4 viewProj = view.projection * view.view;
  const Frustum viewFrustum = Frustum::FromMatrix(viewProj);
  const Vec3 camPos = cam.transform().position();
  const float now = static_cast<float>(Time::Now());

  // A missing or disabled sun gives black sunlight from straight above and no shadows, so the
  // shaders still receive valid values.
  const Light* sun = view.sun && view.sun->isActiveAndEnabled() ? view.sun : nullptr;
  const Vec3 toSun = sun ? (-sun->transform().forward()).Normalized() : Vec3{0, 1, 0};
  const Color sunColor = sun ? Scaled(sun->color, sun->intensity) : Color::Black();
  const bool shadows = sun && sun->shadows;
  const bool fog = env.fogDensity > 0;
  Mat4 lightViewProj;
  Frustum lightFrustum{};
  float shadowTexel = 0;  // metres per shadow-map texel
  ShadowReach& reach = r.reach;
  if (shadows) {
    // Half the side of the square the map covers, at least 5 metres.
    float d = std::max(5.0f, sun->shadowDistance);
    // Pushed ahead of the camera, since what lies behind is rarely seen. With d 40 the centre is
    // 24 metres ahead, so under a high sun the map reaches from about 16 metres behind to 64
    // ahead.
    Vec3 centre = camPos + cam.transform().forward().Flat().Normalized() * (d * 0.6f);
    // With the sun almost overhead the usual up vector would be parallel to the view direction and
    // LookAt would have no defined sideways axis.
    Vec3 up = std::fabs(toSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
    // A tight depth range keeps the compare bias small in metres.
    Mat4 lightView = Mat4::LookAt(centre + toSun * (2 * d), centre, up);
    // Snapped to whole shadow texels so edges stay still while the camera moves.
    float texel = 2 * d / kShadowMapSize;
    // With d 40 this is 80 / 1024, about 0.078 metres.
    shadowTexel = texel;
    // The world origin serves as the fixed point to be held on the texel grid.
    Vec3 o = lightView.TransformPoint(Vec3::Zero());
    // With texels of 0.078125 metres an origin at x 1.0 lies at 12.8 texels and is moved by
    // 0.015625 to 13. Depth is left alone, as it has no grid to follow.
    lightView = Mat4::Translation({std::round(o.x / texel) * texel - o.x, std::round(o.y / texel) * texel - o.y, 0}) * lightView;
    // The light's eye stands 2 * d from the centre, so the centre falls about midway through the
    // depth range. The width of 2 * d is what the texel size above assumes.
    lightViewProj = Mat4::Orthographic(-d, d, -d, d, 0.5f, 4 * d) * lightView;
    lightFrustum = Frustum::FromMatrix(lightViewProj);
    // A lookup's taps, their filters and its push off the surface (1.5 texels) reach this far.
    reach.Reset(lightViewProj, (sun->shadowSoftness + 4) / kShadowMapSize, 4 * texel / (4 * d - 0.5f));
  }

  // --- Gather: batched meshes, instanced batches, transparent things ---------------------------
  // Each thing goes to the passes that can see it: the colour pass when in view, the shadow map
  // when it casts a shadow inside the map.
  std::map<GroupKey, Group> groups, casters;
  // Remembers IsPlain for each material, as many renderers usually share a few materials.
  std::unordered_map<const Material*, bool> plainMaterials;
  std::vector<Batch> batches;
  std::vector<TransparentItem> transparent;
  // Instances of blended meshes. They are appended to the stream after the groups, so their
  // indices need singlesFirst added when drawn.
  std::vector<InstanceData> singles;
  r.quads.clear();
  // Walks `visible` in step with drawables(). The list must hold its entries in the same order: an
  // entry out of order would stop the cursor and make everything after it count as out of view.
  std::size_t vi = 0;
  for (Drawable* d : drawables()) {
    bool inView = vi < visible.size() && visible[vi] == d;
    if (inView) ++vi;
    auto* mr = dynamic_cast<MeshRenderer*>(d);
    auto* ir = mr ? nullptr : dynamic_cast<InstancedRenderer*>(d);
    bool casts = shadows && ((mr && mr->castShadows) || (ir && ir->castShadows));
    // Leaves before the bounds are computed, for things neither pass can use.
    if (!inView && !casts) continue;
    const Bounds bounds = d->WorldBounds();
    bool inLight = casts && lightFrustum.Intersects(bounds);
    if (!inView && !inLight) continue;
    // Blended things are sorted by their centre, opaque ones by the nearest point of their box.
    // Both stay 0 for a thing that only casts, which never enters those lists.
    float distance = inView ? Distance(bounds.Center(), camPos) : 0;
    float nearest = inView ? DistanceTo(bounds, camPos) : 0;
    if (mr) {
      if (!mr->mesh || !mr->material || mr->mesh->indices.empty()) continue;
      const Mat4 world = mr->transform().LocalToWorld();
      // White, because here the colour arrives as a uniform from the material.
      InstanceData inst = MakeInstance(world, Color::White());
      if (mr->material->blend == BlendMode::Opaque) {
        // Fewer, larger draws: a software renderer pays for each draw's set-up on one thread.
        auto found = plainMaterials.find(mr->material.get());
        if (found == plainMaterials.end()) found = plainMaterials.emplace(mr->material.get(), IsPlain(*mr->material)).first;
        const bool plain = found->second;
        if (inView) {
          const Material& m = *mr->material;
          // A null material lets different plain materials meet in one group. Receiving and unlit
          // stay in the key because the program is chosen from the first member alone and has to
          // suit the rest.
          Group& g = groups[{mr->mesh.get(), plain ? nullptr : &m, mr->receiveShadows, m.unlit}];
          // No mesh yet means the group has just been made. `nearest` takes its first value here,
          // as its default of 0 would win every comparison.
          if (!g.mesh) {
            g.mesh = mr->mesh;
            g.material = mr->material;
            g.receive = mr->receiveShadows;
            g.plain = plain;
            g.nearest = nearest;
          }
          g.nearest = std::min(g.nearest, nearest);
          g.widest = std::max(g.widest, GroundWidth(bounds));
          Encapsulate(g.bounds, bounds);
          // Plain instances bring their material's colour along; the group is then drawn with
          // PlainWhite's uniforms.
          g.instances.push_back(plain ? MakeInstance(world, m.color) : inst);
        }
        if (inLight) {
          // A renderer may cast with another mesh than it shows, so the reach below is told the
          // box of the casting one.
          const std::shared_ptr<const Mesh>& caster = mr->shadowMesh ? mr->shadowMesh : mr->mesh;
          reach.AddCaster(TransformBounds(world, caster->bounds()));
          // Depth alone: only a rolling wave makes one material cast unlike another.
          Group& c = casters[{caster.get(), plain ? nullptr : mr->material.get(), false, false}];
          if (!c.mesh) {
            c.mesh = caster;
            c.material = mr->material;
          }
          c.instances.push_back(inst);
        }
      } else if (inView) {
        transparent.push_back({TransparentItem::Kind::Mesh, distance, d, singles.size(), 1, nullptr});
        singles.push_back(inst);
      }
    } else if (ir) {
      if (!ir->mesh || !ir->material || ir->count() == 0 || ir->mesh->indices.empty()) continue;
      auto& gpu = r.batches[{ir->handle().slot, ir->handle().generation}];
      // Baking is the costly step and happens only after the instances changed.
      if (gpu.version != ir->version()) r.Bake(gpu, *ir);
      gpu.lastFrame = r.frame;
      if (ir->material->blend == BlendMode::Opaque) {
        batches.push_back({ir, &gpu, inView, inLight, nearest, GroundWidth(bounds)});
        // Chunk by chunk rather than as one box, so that ground between distant clusters is not
        // taken for shadowed. The box is raised by the wave's height, as the vertex stage may lift
        // the instances out of it.
        if (inLight) {
          const Mat4 object = ir->transform().LocalToWorld();
          const float lift = WaveLift(*ir->material);
          for (const Impl::BatchChunk& c : gpu.chunks) {
            Bounds box = TransformBounds(object, c.bounds);
            box.max.y += lift;
            if (lightFrustum.Intersects(box)) reach.AddCaster(box);
          }
        }
      }
      else if (inView) transparent.push_back({TransparentItem::Kind::Batch, distance, d, 0, 0, &gpu});
    } else if (!inView) {
      // Particles and text cast no shadow, so out of view they are done.
      continue;
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(d)) {
      std::size_t first = r.quads.size() / 4;
      BuildParticleQuads(*ps, cam, r.quads);
      transparent.push_back({TransparentItem::Kind::Particles, distance, d, first, r.quads.size() / 4 - first, nullptr});
    } else if (auto* text = dynamic_cast<Text3D*>(d)) {
      std::size_t first = r.quads.size() / 4;
      BuildTextQuads(*text, r.quads);
      transparent.push_back({TransparentItem::Kind::Text, distance, d, first, r.quads.size() / 4 - first, nullptr});
    }
  }

  // --- Upload the frame's instances and quads ---------------------------------------------------
  r.instances.clear();
  // Lays all groups and then all casters end to end. Groups of 3 and 5 instances and a caster
  // group of 8 start at 0, 3 and 8, and the single meshes follow at 16.
  for (auto* set : {&groups, &casters})
    for (auto& [key, g] : *set) {
      g.first = r.instances.size();
      r.instances.insert(r.instances.end(), g.instances.begin(), g.instances.end());
    }
  std::size_t singlesFirst = r.instances.size();
  r.instances.insert(r.instances.end(), singles.begin(), singles.end());
  if (!r.instances.empty()) {
    gl.BindBuffer(GL_ARRAY_BUFFER, r.instanceStream);
    // Specifying the whole buffer again lets the driver supply new storage while earlier draws
    // still read the old.
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.instances.size() * sizeof(InstanceData)), r.instances.data(),
                  GL_STREAM_DRAW);
  }
  std::size_t quadCount = r.quads.size() / 4;
  if (quadCount > 0) {
    // Bound first, as the element buffer bind further down is recorded in it.
    gl.BindVertexArray(r.quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, r.quadVbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(r.quads.size() * sizeof(QuadVertex)), r.quads.data(), GL_STREAM_DRAW);
    if (quadCount > r.quadIndexCapacity) {
      // At least doubles, so slowly growing counts do not rebuild it each frame: at a capacity of
      // 100, 120 quads lead to 200.
      std::size_t capacity = std::max<std::size_t>(quadCount, r.quadIndexCapacity * 2);
      std::vector<std::uint32_t> idx;
      idx.reserve(capacity * 6);
      for (std::uint32_t q = 0; q < capacity; ++q)
        idx.insert(idx.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
      gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.quadIbo);
      gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(), GL_STATIC_DRAW);
      r.quadIndexCapacity = capacity;
    }
  }

  // --- Programs ---------------------------------------------------------------------------------
  // A mesh program gets the view's uniforms when it is first used in this view.
  ++r.viewCount;
  // Puts the variant's program in use with this view's uniforms set. Null means it did not build,
  // and callers skip the draw.
  auto useMesh = [&](const MeshVariant& v) -> Program* {
    Program* p = r.MeshProgram(v);
    if (!p) return nullptr;
    r.Use(*p);
    if (p->view == r.viewCount) return p;
    p->view = r.viewCount;
    // Depth programs serve two passes: from the light for the shadow map and, with `camera`, from
    // the viewer. As this is set once per view and program, the two must have different keys.
    gl.UniformMatrix4fv(r.U(*p, "uViewProj"), 1, GL_FALSE, v.depth && !v.camera ? lightViewProj.m : viewProj.m);
    gl.Uniform1f(r.U(*p, "uTime"), now);
    if (v.depth) return p;
    gl.UniformMatrix4fv(r.U(*p, "uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
    gl.Uniform3f(r.U(*p, "uSunDir"), toSun.x, toSun.y, toSun.z);
    gl.Uniform3f(r.U(*p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    gl.Uniform3f(r.U(*p, "uAmbSky"), env.ambientSky.r, env.ambientSky.g, env.ambientSky.b);
    gl.Uniform3f(r.U(*p, "uAmbGround"), env.ambientGround.r, env.ambientGround.g, env.ambientGround.b);
    gl.Uniform3f(r.U(*p, "uCameraPos"), camPos.x, camPos.y, camPos.z);
    gl.Uniform1f(r.U(*p, "uFogDensity"), env.fogDensity);
    gl.Uniform3f(r.U(*p, "uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
    // Texture unit 1, where the shadow map is bound before the lit meshes.
    gl.Uniform1i(r.U(*p, "uShadowMap"), 1);
    // Softness is given in texels and turned into map coordinates: 2 becomes 2 / 1024.
    gl.Uniform1f(r.U(*p, "uShadowRadius"), sun ? sun->shadowSoftness / kShadowMapSize : 0);
    gl.Uniform1f(r.U(*p, "uShadowStrength"), sun ? Clamp01(sun->shadowStrength) : 0);
    // One and a half texels in metres, about 0.117 when d is 40. The margin given to reach.Reset
    // counts on this value.
    gl.Uniform1f(r.U(*p, "uShadowNormalOffset"), shadowTexel * 1.5f);
    return p;
  };
  // Written for depth draws as well, so a waving thing casts the shadow of its displaced shape.
  // Materials without a wave write zeros, clearing what the last user of the program left.
  auto setWave = [&](Program& p, const Material& m) {
    gl.Uniform2f(r.U(p, "uWave"), m.GetFloat("Speed", 0), m.GetFloat("Height", 0));
  };
  // Programs are shared among materials and uniforms persist, so colour, emission, pattern and
  // wave are written for each draw.
  auto setMaterial = [&](Program& p, const Material& m) {
    gl.Uniform4f(r.U(p, "uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    gl.Uniform3f(r.U(p, "uEmission"), m.emission.r, m.emission.g, m.emission.b);
    // The meaning of the two numbers depends on the pattern; a value the material lacks takes the
    // default given here.
    float a = 0, b = 0;
    switch (m.pattern) {
      case Pattern::GrassStripes: a = m.GetFloat("StripeCount", 12); b = m.GetFloat("StripeContrast", 0.12f); break;
      case Pattern::Crowd: a = m.GetFloat("CrowdRows", 40); b = m.GetFloat("CrowdColumns", 120); break;
      case Pattern::Checker: a = m.GetFloat("CheckerCount", 8); break;
      case Pattern::None: break;
    }
    gl.Uniform4f(r.U(p, "uPatternParams"), a, b, 0, 0);
    if (m.HasColor("Color_01") && m.HasColor("Color_02")) {
      Color c1 = m.GetColor("Color_01"), c2 = m.GetColor("Color_02");
      gl.Uniform4f(r.U(p, "uMixA"), c1.r, c1.g, c1.b, c1.a);
      gl.Uniform4f(r.U(p, "uMixB"), c2.r, c2.g, c2.b, c2.a);
    }
    setWave(p, m);
  };
  auto drawMesh = [&](const std::shared_ptr<const Mesh>& mesh, std::size_t first, std::size_t count) {
    if (count == 0) return;
    Impl::MeshGpu& m = r.MeshFor(mesh);
    // Bound after MeshFor, which unbinds when it uploads.
    gl.BindVertexArray(m.vao);
    r.BindInstances(r.instanceStream, first * sizeof(InstanceData));
    gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(m.indexCount / 3) * static_cast<long long>(count);
  };
  // The chunks inside `frustum` (all when null), neighbours in one call. A rolling wave lifts
  // instances by up to `lift` metres above their boxes.
  // With `shade`, only the chunks marked `part` there.
  auto drawBatch = [&](Program& p, const Impl::BatchGpu& b, const Mat4& object, const Frustum* frustum, float lift,
                       const std::vector<signed char>* shade = nullptr, signed char part = 0) {
    // Baked vertices are in the renderer's object space, so its current transform comes in here.
    gl.UniformMatrix4fv(r.U(p, "uObject"), 1, GL_FALSE, object.m);
    gl.BindVertexArray(b.vao);
    // Takes a range in indices and turns it into a byte offset. Ignoring an empty range spares the
    // loop below a special case for its first run.
    auto draw = [&](GLsizei first, GLsizei count) {
      if (count == 0) return;
      gl.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                      reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
      ++stats_.drawCalls;
      stats_.triangles += count / 3;
    };
    // A batch of a single chunk was already found to be in view or in light as a whole, so testing
    // the chunk again gains nothing. Past this point `frustum` is set whenever `shade` is not.
    if (!shade && (!frustum || b.chunks.size() < 2)) {
      draw(0, b.indexCount);
      return;
    }
    // The run of indices not yet drawn. With chunks of 300 indices of which 0, 1 and 3 pass, the
    // run grows to 600, chunk 3 starts at 900 and forces draw(0, 600), and the call after the loop
    // draws (900, 300).
    GLsizei first = 0, count = 0;
    for (std::size_t i = 0; i < b.chunks.size(); ++i) {
      const Impl::BatchChunk& c = b.chunks[i];
      if (shade) {
        // The shade was worked out against the view frustum, so no second test is needed.
        if ((*shade)[i] != part) continue;
      } else {
        Bounds box = TransformBounds(object, c.bounds);
        box.max.y += lift;
        if (!frustum->Intersects(box)) continue;
      }
      if (first + count != c.firstIndex) {
        draw(first, count);
        first = c.firstIndex;
        count = 0;
      }
      count += c.indexCount;
    }
    draw(first, count);
  };

  // --- Shadow map -------------------------------------------------------------------------------
  if (shadows) {
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
    gl.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    // Both sides cast, so thin or open meshes leave no gaps in the map.
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Stores depths slightly farther from the light, more so on steep faces, so that lit surfaces
    // do not shadow themselves through rounding.
    gl.PolygonOffset(2.0f, 4.0f);
    for (auto& [key, g] : casters) {
      // The gathering checked the visible mesh, but a separate shadow mesh may still be empty.
      if (g.mesh->indices.empty()) continue;
      Program* p = useMesh(DepthVariant(*g.material, false));
      if (!p) continue;
      setWave(*p, *g.material);
      drawMesh(g.mesh, g.first, g.instances.size());
    }
    for (const Batch& b : batches) {
      if (!b.inLight) continue;
      Program* p = useMesh(DepthVariant(*b.renderer->material, true));
      if (!p) continue;
      setWave(*p, *b.renderer->material);
      drawBatch(*p, *b.gpu, b.renderer->transform().LocalToWorld(), &lightFrustum, WaveLift(*b.renderer->material));
    }
    gl.Disable(GL_POLYGON_OFFSET_FILL);
    // Back to the view's own framebuffer and size, which the passes below rely on.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, size.width, size.height);
  }

  // --- Clear ------------------------------------------------------------------------------------
  if (cam.clearFlags == CameraClear::SolidColor) {
    gl.ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    gl.Clear(GL_DEPTH_BUFFER_BIT);
  }
  // --- Lit meshes -------------------------------------------------------------------------------
  gl.Enable(GL_DEPTH_TEST);
  // Less-or-equal is needed after the depth-only pass: the colour draw of the same surface arrives
  // at equal depth and a strict test would reject it.
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  // Our view matrix mirrors z, so outward faces arrive clockwise.
  gl.FrontFace(GL_CW);
  gl.Disable(GL_BLEND);
  // The shadow map stays on unit 1 for all lit draws. Unit 0 is made active again, as TextureFor
  // binds to the active one.
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, r.shadowTexture);
  gl.ActiveTexture(GL_TEXTURE0);
  // Near to far, so hidden pixels fail the depth test before they are shaded; by program where
  // distances tie.
  struct LitDraw {
    // The variant's key, used to break ties so that equal programs follow one another.
    std::uint32_t program;
    float distance;
    MeshVariant variant;
    // Either this or `batch` is set, never both.
    Group* group;
    const Batch* batch;
    long long triangles;
    float width;  // metres on the ground
    signed char part = -1;  // a batch's chunks of this shade only (Batch::shade); -1 all in view
  };
  std::vector<LitDraw> lit;
  lit.reserve(groups.size() + batches.size());
  for (auto& [key, g] : groups) {
    // A group that no caster can reach gets the cheaper program without shadow lookups.
    MeshVariant v = LitVariant(*g.material, false, shadows && g.receive && reach.MayShadow(g.bounds), fog);
    lit.push_back({v.Key(), g.nearest, v, &g, nullptr,
                   static_cast<long long>(g.mesh->triangleCount()) * static_cast<long long>(g.instances.size()), g.widest});
  }
  for (Batch& b : batches) {
    if (!b.inView) continue;
    // Chunks no shadow reaches are drawn without lookups; a batch of both kinds in two draws.
    bool some[2] = {false, false};
    if (shadows) {
      const Mat4 object = b.renderer->transform().LocalToWorld();
      const float lift = WaveLift(*b.renderer->material);
      // Starts with all chunks out of view; those in the frustum are then marked 0 or 1, so `some`
      // is indexed with nothing else.
      b.shade.assign(b.gpu->chunks.size(), -1);
      for (std::size_t i = 0; i < b.gpu->chunks.size(); ++i) {
        Bounds box = TransformBounds(object, b.gpu->chunks[i].bounds);
        box.max.y += lift;
        if (!viewFrustum.Intersects(box)) continue;
        b.shade[i] = reach.MayShadow(box) ? 1 : 0;
        some[b.shade[i]] = true;
      }
    }
    // Round 0 is the draw without lookups, round 1 the one with them. With shadows off, round 0
    // alone draws the batch. With shadows on, a round without chunks is left out, and a batch
    // whose chunks are all out of view gets no draw.
    for (int shaded = 0; shaded < 2; ++shaded) {
      if (shadows && !some[shaded]) continue;
      if (!shadows && shaded) break;
      MeshVariant v = LitVariant(*b.renderer->material, true, shaded == 1, fog);
      // Only a mixed batch is split by shade. If its chunks are all of one kind, -1 leaves the
      // choice to the frustum test.
      signed char part = shadows && some[0] && some[1] ? static_cast<signed char>(shaded) : -1;
      lit.push_back({v.Key(), b.distance, v, nullptr, &b, b.gpu->indexCount / 3, b.width, part});
    }
  }
  std::sort(lit.begin(), lit.end(), [](const LitDraw& a, const LitDraw& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.program < b.program;
  });
  // Grounds and walls first into depth alone: a few triangles each, but they cover most of the
  // screen and may lie over one another (a pitch on its apron), and no order of whole objects
  // stops one from being shaded under the other. Small things are not worth a second draw.
  gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (const LitDraw& d : lit) {
    // A ground of 2 triangles and 60 metres qualifies, a mesh of 300 triangles does not. Waving
    // things are left out, as this pass sets no wave and their depth would not match. The lookup
    // half of a split batch is skipped because the other half's entry already draws all chunks in
    // view.
    if (d.triangles > kOccluderTriangles || d.width < kOccluderMetres || d.variant.wave || d.part == 1) continue;
    Program* p = useMesh(DepthVariant(d.group ? *d.group->material : *d.batch->renderer->material, d.batch, true));
    if (!p) continue;
    if (d.group) drawMesh(d.group->mesh, d.group->first, d.group->instances.size());
    else drawBatch(*p, *d.batch->gpu, d.batch->renderer->transform().LocalToWorld(), &viewFrustum, 0);
  }
  gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // A software rasteriser sets up a whole batch of work before its threads start shading it:
  // handed over in parts, the near things are shaded while the far ones are still set up.
  int sinceFlush = 0;
  long long trianglesSinceFlush = 0;
  for (const LitDraw& d : lit) {
    // Checked before the draw, so the part handed over contains complete draws. Flush submits the
    // work without waiting for it.
    if (sinceFlush >= kFlushDraws || trianglesSinceFlush >= kFlushTriangles) {
      gl.Flush();
      sinceFlush = 0;
      trianglesSinceFlush = 0;
    }
    ++sinceFlush;
    trianglesSinceFlush += d.triangles;
    Program* p = useMesh(d.variant);
    if (!p) continue;
    if (d.group) {
      setMaterial(*p, d.group->plain ? PlainWhite() : *d.group->material);
      drawMesh(d.group->mesh, d.group->first, d.group->instances.size());
    } else {
      setMaterial(*p, *d.batch->renderer->material);
      drawBatch(*p, *d.batch->gpu, d.batch->renderer->transform().LocalToWorld(), &viewFrustum,
                WaveLift(*d.batch->renderer->material), d.part < 0 ? nullptr : &d.batch->shade, d.part);
    }
  }

  // --- Sky -------------------------------------------------------------------------------------
  if (cam.clearFlags == CameraClear::Sky) {
    Program& p = r.sky;
    // After the opaque meshes, at the far plane: covered pixels fail the depth test early.
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    // The sky is background and leaves the depth of the scene as it is.
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    r.Use(p);
    gl.UniformMatrix4fv(r.U(p, "uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().m);
    gl.Uniform3f(r.U(p, "uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
    gl.Uniform3f(r.U(p, "uHorizon"), env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
    gl.Uniform3f(r.U(p, "uGround"), env.skyGround.r, env.skyGround.g, env.skyGround.b);
    gl.Uniform3f(r.U(p, "uSunDir"), toSun.x, toSun.y, toSun.z);
    gl.Uniform3f(r.U(p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    gl.Uniform1i(r.U(p, "uHasSun"), sun ? 1 : 0);
    // Three vertices without any buffer; the vertex shader has to make the triangle from the
    // vertex number.
    gl.BindVertexArray(r.emptyVao);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    gl.DepthMask(GL_TRUE);
  }

  // --- Transparent things, far to near ----------------------------------------------------------
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
  gl.Enable(GL_BLEND);
  // Blended things are still tested against the opaque depth but do not write their own, so one
  // does not hide another that is drawn after it.
  gl.DepthMask(GL_FALSE);
  // Additive light leaves the target's alpha untouched. Normal blending builds up coverage: 0.5
  // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, so a target read back later has usable alpha.
  auto setBlend = [&](BlendMode mode) {
    if (mode == BlendMode::Additive) gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  };
  Program& qp = r.quad;
  for (const TransparentItem& item : transparent) {
    if (item.kind == TransparentItem::Kind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(item.drawable);
      Program* p = useMesh(LitVariant(*mr->material, false, shadows && mr->receiveShadows, fog));
      if (!p) continue;
      // Switched on again for each mesh and batch, since the quads in between turn culling off.
      gl.Enable(GL_CULL_FACE);
      setBlend(mr->material->blend);
      setMaterial(*p, *mr->material);
      drawMesh(mr->mesh, singlesFirst + item.first, 1);
      continue;
    }
    if (item.kind == TransparentItem::Kind::Batch) {
      auto* ir = static_cast<InstancedRenderer*>(item.drawable);
      Program* p = useMesh(LitVariant(*ir->material, true, shadows, fog));
      if (!p) continue;
      gl.Enable(GL_CULL_FACE);
      setBlend(ir->material->blend);
      setMaterial(*p, *ir->material);
      // No frustum, so the batch goes out in one call with its instances in their given order.
      drawBatch(*p, *item.batch, ir->transform().LocalToWorld(), nullptr, 0);
      continue;
    }
    // A system without particles or an empty text.
    if (item.count == 0) continue;
    r.Use(qp);
    gl.UniformMatrix4fv(r.U(qp, "uViewProj"), 1, GL_FALSE, viewProj.m);
    // Quads have no back: text may be looked at from behind.
    gl.Disable(GL_CULL_FACE);
    bool onTop = false;
    if (item.kind == TransparentItem::Kind::Particles) {
      auto* ps = static_cast<ParticleSystem*>(item.drawable);
      setBlend(ps->blend);
      // The quad shader's mode: 0 for plain particles, 1 for fluttering ones, 2 for text.
      gl.Uniform1i(r.U(qp, "uMode"), ps->flutter ? 1 : 0);
    } else {
      auto* text = static_cast<Text3D*>(item.drawable);
      setBlend(BlendMode::Transparent);
      gl.Uniform1i(r.U(qp, "uMode"), 2);
      gl.ActiveTexture(GL_TEXTURE0);
      gl.BindTexture(GL_TEXTURE_2D, r.TextureFor(text->UsedFont().atlas()));
      gl.Uniform1i(r.U(qp, "uTexture"), 0);
      onTop = text->alwaysOnTop;
    }
    if (onTop) gl.Disable(GL_DEPTH_TEST);
    gl.BindVertexArray(r.quadVao);
    // Six indices per quad: first quad 10 begins at index 60, byte 240. All quads share one
    // buffer, and the item picks its stretch of it.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count * 6), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(item.first * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(item.count) * 2;
    // Switched back on at once, so the next item is hidden by the scene again.
    if (onTop) gl.Enable(GL_DEPTH_TEST);
  }
  // A depth clear obeys this mask, so it must not stay off.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

// Draws the interface over the screen buffer, never into a camera's target. The buffer must exist
// by then, which BeginFrame or DrawView sees to.
void GlRenderer::DrawUi(const UiDrawList& list) {
  if (list.commands.empty() || list.indices.empty()) return;
  // An index past the vertices would make GL read outside the buffer, so a single bad one drops
  // the whole list before anything is uploaded.
  for (std::uint32_t i : list.indices)
    if (i >= list.vertices.size()) {
      Device::DebugLog("interface list dropped: an index points past its vertices");
      return;
    }
  Impl& r = *impl_;
  auto& gl = r.gl;
  PixelSize s = r.screen.size;
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.screen.fbo);
  gl.Viewport(0, 0, s.width, s.height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::vector<UiGpuVertex> vertices;
  vertices.reserve(list.vertices.size());
  for (const UiVertex& v : list.vertices)
    vertices.push_back({{v.position.x, v.position.y}, {v.uv.x, v.uv.y}, {v.color.r, v.color.g, v.color.b, v.color.a}});
  gl.BindVertexArray(r.uiVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiGpuVertex)), vertices.data(), GL_STREAM_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIbo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                list.indices.data(), GL_STREAM_DRAW);
  Program& p = r.ui;
  r.Use(p);
  gl.Uniform2f(r.U(p, "uScreen"), static_cast<float>(s.width), static_cast<float>(s.height));
  gl.Uniform1i(r.U(p, "uTexture"), 0);
  gl.ActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& c : list.commands) {
    // Widened before adding, so that a large first index cannot wrap around and pass the test. A
    // command outside the list is skipped and the rest still drawn.
    if (c.indexCount == 0 || c.firstIndex + static_cast<std::size_t>(c.indexCount) > list.indices.size()) continue;
    // A clip without area means no clipping, not that everything is hidden.
    if (c.clip.width > 0 && c.clip.height > 0) {
      gl.Enable(GL_SCISSOR_TEST);
      // Clips are measured from the top, scissors from the bottom. On a screen 720 high, a clip at
      // y 100 with height 50 has its bottom at 150, so the scissor starts at 570.
      gl.Scissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(static_cast<float>(s.height) - c.clip.bottom()),
                 static_cast<GLsizei>(c.clip.width), static_cast<GLsizei>(c.clip.height));
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
    // The argument is evaluated first, so an upload in TextureFor may disturb the binding before
    // this call sets it.
    gl.BindTexture(GL_TEXTURE_2D, r.TextureFor(c.texture));
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  // A scissor left on would also cut the copy to the window in EndFrame.
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

}  // namespace pr
