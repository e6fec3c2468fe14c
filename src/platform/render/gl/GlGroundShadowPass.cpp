#include <algorithm>

#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/gl/GlMeshVariant.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pr::gl {
namespace {

/// Metres above the ground up to which a thing lies flat on it and casts nothing there.
constexpr float kFlatOnGround = 0.05f;

/// Where `p` falls on the ground at `height` along the sun (`toSun` points up at it).
Vec3 OnGround(Vec3 p, Vec3 toSun, float height) { return p - toSun * ((p.y - height) / toSun.y); }

/// What the ground's light is multiplied by in full shadow, per channel: the matte ground's
/// ambient and sun light against its ambient and what the shadow leaves of the sun.
Color ShadeOfGround(const Environment& env, Color sun, float sunHeight, float strength) {
  auto ratio = [&](float ambient, float direct) {
    const float lit = ambient + direct * sunHeight;
    return lit > 0 ? (ambient + direct * sunHeight * (1 - strength)) / lit : 1.0f;
  };
  return {ratio(env.ambientSky.r, sun.r), ratio(env.ambientSky.g, sun.g), ratio(env.ambientSky.b, sun.b), 1};
}

}  // namespace

bool ViewDraw::GroundShadowInView(const Bounds& bounds) const {
  const float height = sun->groundHeight;
  // What lies on the ground covers its own shadow.
  if (IsEmpty(bounds) || bounds.max.y <= height + kFlatOnGround) return false;
  Bounds reach = bounds;
  for (int i = 0; i < 4; ++i) {
    const Vec3 top{i & 1 ? bounds.max.x : bounds.min.x, bounds.max.y, i & 2 ? bounds.max.z : bounds.min.z};
    const Vec3 p = OnGround(top, toSun, height);
    Encapsulate(reach, {p, p});
  }
  // As far as a shadow map would reach round what the camera looks at: beyond it a shadow is a
  // few pixels, and a tall thing far off throws one across half the floor.
  const float d = std::max(5.0f, sun->shadowDistance);
  const Vec3 centre = camPos + cam.transform().forward().Flat().Normalized() * (d * 0.6f);
  if (reach.max.x < centre.x - d || reach.min.x > centre.x + d || reach.max.z < centre.z - d || reach.min.z > centre.z + d)
    return false;
  return viewFrustum.Intersects(reach);
}

void ViewDraw::DrawGroundShadows() {
  if (casters.empty()) return;
  const Color shade = ShadeOfGround(env, sunColor, toSun.y, Clamp01(sun->shadowStrength));
  const float height = sun->groundHeight;
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  // Every ray from the sun that meets a closed mesh enters it through a face turned to the sun,
  // and those faces land on the ground facing up: the back faces are culled as in the colour
  // pass, half the triangles for the same shadow. Parts still overlap (arm over body): the
  // stencil lets each pixel be darkened once.
  gl.Enable(GL_CULL_FACE);
  gl.Enable(GL_STENCIL_TEST);
  gl.StencilFunc(GL_EQUAL, 0, 0xFF);
  gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_ZERO, GL_SRC_COLOR);
  for (auto& [key, g] : casters) {
    Program* p = UseMesh(GroundShadowVariant(*g.material));
    if (!p) continue;
    SetWave(*p, *g.material);
    gl.Uniform3f(r.U(*p, "uToSun"), toSun.x, toSun.y, toSun.z);
    gl.Uniform1f(r.U(*p, "uGroundY"), height);
    gl.Uniform4f(r.U(*p, "uColor"), shade.r, shade.g, shade.b, 1);
    DrawMesh(g.mesh, g.first, g.instances.size());
  }
  gl.Disable(GL_BLEND);
  gl.Disable(GL_STENCIL_TEST);
  gl.DepthMask(GL_TRUE);
}

}  // namespace pr::gl
