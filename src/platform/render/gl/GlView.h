#pragma once
// One view as the GL renderer draws it: the camera and sun it is seen with, what was gathered
// into each pass, and the passes themselves. Private to the GL renderer's files.
#include <cstddef>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/GlMeshVariant.h"
#include "platform/render/gl/GlRendererImpl.h"

namespace pr {

class Camera;
class Drawable;
class InstancedRenderer;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Text3D;
struct Environment;
struct RenderStats;
enum class BlendMode;

namespace gl {

struct GroupKey {
  const Mesh* mesh;
  const Material* material;  // null: any plain material, its colour carried by each instance
  bool receive;
  bool unlit;
  bool matte;
  bool through = false;  // shows through what hides it (MeshRenderer::showThrough)
  bool operator<(const GroupKey& o) const {
    return std::tie(mesh, material, receive, unlit, matte, through) <
           std::tie(o.mesh, o.material, o.receive, o.unlit, o.matte, o.through);
  }
};

/// Opaque renderers of one mesh and material drawn instanced in one pass: in view, or casting
/// into the shadow map.
struct Group {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;  // the first one's, when plain ones share the group
  bool receive = true;
  bool plain = false;  // the instances carry their materials' colours
  Color through = Color::Clear();  // the silhouette's colour where it is hidden (alpha 0: none)
  std::vector<InstanceData> instances;
  std::size_t first = 0;
  float nearest = 0;  // metres from the camera to the nearest in view
  Bounds bounds = EmptyBounds();  // round those in view
};

struct Batch {
  InstancedRenderer* renderer;
  GlRenderer::Impl::BatchGpu* gpu;
  bool inView, inLight;
  float distance;
  /// Per chunk in view: 1 when a shadow may fall on it, 0 when none can, -1 out of view.
  std::vector<signed char> shade = {};
};

struct TransparentItem {
  enum class Kind { Mesh, Batch, Particles, Text } kind;
  float distance = 0;
  Drawable* drawable = nullptr;
  std::size_t first = 0;  // instance index (mesh) or first quad (particles, text)
  std::size_t count = 0;
  GlRenderer::Impl::BatchGpu* batch = nullptr;
};

/// One draw of the lit opaque pass: a group, or a batch (or one shade of its chunks).
struct LitDraw {
  std::uint32_t program;
  float distance;
  MeshVariant variant;
  Group* group;
  const Batch* batch;
  long long triangles;
  signed char part = -1;  // a batch's chunks of this shade only (Batch::shade); -1 all in view
};

void BuildParticleQuads(const ParticleSystem& ps, const Camera& cam, std::vector<QuadVertex>& out);
void BuildTextQuads(const Text3D& t, std::vector<QuadVertex>& out);

/// Below this height of the sun (sine of its elevation, about 10°) shadows flattened onto the
/// ground would stretch out of all measure: none are drawn.
constexpr float kLowestGroundSun = 0.17f;

/// Cells of the sky's grid across and up the screen: fine enough that the gradient's bend at the
/// horizon and the sun's glow blend smoothly between corners.
constexpr int kSkyColumns = 12, kSkyRows = 24;

/// A view with a camera, drawn into `framebuffer`.
struct ViewDraw {
  ViewDraw(GlRenderer::Impl& r, RenderStats& stats, Camera& cam, const Mat4& viewProj, const Light* sun,
           const Environment& env, GLuint framebuffer, PixelSize size);

  GlRenderer::Impl& r;
  gl::Api& gl;
  RenderStats& stats;
  const Environment& env;
  Camera& cam;
  const GLuint framebuffer;
  const PixelSize size;
  const Mat4 viewProj;
  const Frustum viewFrustum;
  const Vec3 camPos;
  const float now;

  const Light* sun;
  const Vec3 toSun;
  const Color sunColor;
  /// Through the shadow map.
  const bool shadows;
  /// Flattened onto the ground (Light::shadowsOnGround), while the sun stands high enough.
  const bool groundShadows;
  const bool fog;
  Mat4 lightViewProj;
  Frustum lightFrustum{};
  float shadowTexel = 0;  // metres per shadow-map texel

  // What the passes draw, gathered from the drawables.
  std::map<GroupKey, Group> groups, casters;
  /// The silhouettes of what shows through, by colour: a box round each part, all of one colour
  /// in one draw.
  std::vector<Group> silhouettes;
  std::unordered_map<const Material*, bool> plainMaterials;
  std::vector<Batch> batches;
  std::vector<TransparentItem> transparent;
  std::vector<InstanceData> singles;
  std::size_t singlesFirst = 0;
  std::vector<LitDraw> lit;
  /// How this view's sky is drawn (PlanSky).
  struct SkyPlan {
    bool perPixel = false;  // the sun's disc is in view: one pass, worked out per pixel
    Vec3 corners[4];        // rays through the screen's corners: bottom left, right; top left, right
    bool cleared = false;   // the clear paints the cells left out in `clearColor`
    Color clearColor;
    bool drawn[kSkyColumns * kSkyRows] = {};  // grid cells, row by row from the bottom
  } sky;

  // GlShadowPass.cpp
  /// Places the shadow map round what the camera looks at.
  void FitShadowMap();
  void DrawShadowMap();
  /// Whether a batch's depth in the sun's view stays the same while the batch does: no wave, no
  /// far mesh chosen by the camera's distance.
  static bool StandsStill(const Batch& b);
  /// Brings the kept depth of the still casters up to date; false when there are none.
  bool UpdateStillShadow();
  void SetShadowState();

  // GlGroundShadowPass.cpp
  /// Whether what lies in `bounds` casts a shadow on the ground that may be in view.
  bool GroundShadowInView(const Bounds& bounds) const;
  /// The casters flattened onto the ground, each pixel there darkened once: after the opaque
  /// draws, so what stands on the ground hides them, and before the sky, which covers any that
  /// fall past the ground's edge.
  void DrawGroundShadows();

  // GlGather.cpp
  /// Sends each drawable to the passes that can see it.
  void Gather(const std::vector<Drawable*>& drawables, const std::vector<Drawable*>& visible);
  void GatherMesh(MeshRenderer& mr, bool inView, bool inLight, float distance, float nearest, const Bounds& bounds);
  void GatherBatch(InstancedRenderer& ir, bool inView, bool inLight, float distance, float nearest);
  /// Sends the frame's instances and quads to the GPU.
  void Upload();

  // GlMeshDraws.cpp
  /// The variant's program in use, with the view's uniforms.
  Program* UseMesh(const MeshVariant& v);
  void SetWave(Program& p, const Material& m);
  void SetMaterial(Program& p, const Material& m);
  void DrawMesh(const std::shared_ptr<const Mesh>& mesh, std::size_t first, std::size_t count);
  void DrawBatch(Program& p, const GlRenderer::Impl::BatchGpu& b, const Mat4& object, const Frustum* frustum,
                 float lift, const std::vector<signed char>* shade = nullptr, signed char part = 0);

  // GlOpaquePass.cpp
  void Clear();
  /// Depth test, back faces culled, the shadow map bound: the opaque passes' state.
  void SetOpaqueState();
  /// The opaque draws, near to far.
  void ListLitDraws();
  /// Marks the batch's chunks in view by whether a shadow may fall on them.
  void ShadeChunks(Batch& b, bool some[2]);
  void DrawLit();

  // GlThroughPass.cpp
  /// Flat silhouettes of the groups that show through, where what is drawn so far hides them:
  /// drawn just before those groups themselves, which then cover whatever of them is in sight.
  void DrawThrough();
  /// A box round the part in the silhouettes of its colour.
  void AddSilhouette(const Mat4& world, const Mesh& mesh, Color color);

  // GlSkyPass.cpp
  /// Whether the sun's disc may be on screen.
  bool SunDiscInView() const;
  /// The sky's gradient and glow along a view ray, as the grid's corners work it out.
  Color SkyColor(Vec3 direction) const;
  /// Decides how the sky is drawn, before the clear: whether the clear paints part of it.
  void PlanSky();
  void DrawSky();

  // GlTransparentPass.cpp
  void DrawTransparent();
  void SetBlend(BlendMode mode);
  void DrawQuads(const TransparentItem& item);
};

}  // namespace gl
}  // namespace pr
