#include <cmath>

#include "platform/render/Environment.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Renderer.h"

namespace pr::gl {
namespace {

/// Cells of the sky's grid across and up the screen: fine enough that the gradient's bend at the
/// horizon and the sun's glow blend smoothly between corners.
constexpr int kSkyColumns = 12, kSkyRows = 24;
/// How far past the screen's edge (in clip space) the sun's disc and its bright rim still show.
constexpr float kSunDiscMargin = 0.15f;

}  // namespace

bool ViewDraw::SunDiscInView() const {
  if (!sun || toSun.y < -0.1f) return false;
  const Vec4 c = viewProj * Vec4{toSun.x, toSun.y, toSun.z, 0};
  if (c.w <= 0) return false;  // behind the camera
  const float x = c.x / c.w, y = c.y / c.w, edge = 1 + kSunDiscMargin;
  return std::fabs(x) <= edge && std::fabs(y) <= edge;
}

void ViewDraw::DrawSky() {
  // After the opaque meshes, at the far plane: covered pixels fail the depth test.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_BLEND);
  // On a software renderer the per-pixel gradient costs over a millisecond a frame however little
  // sky shows: it is kept for when the sun's disc is in view, to be drawn sharp.
  const bool disc = SunDiscInView();
  Program& p = disc ? r.sky : r.skyGrid;
  r.Use(p);
  if (disc) {
    gl.UniformMatrix4fv(r.U(p, "uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().m);
  } else {
    const Mat4 inverse = viewProj.Inverse();
    float corners[12];
    for (int i = 0; i < 4; ++i) {
      const float x = i & 1 ? 1.0f : -1.0f, y = i & 2 ? 1.0f : -1.0f;
      const Vec3 ray = inverse.TransformPoint({x, y, 1}) - inverse.TransformPoint({x, y, -1});
      corners[i * 3] = ray.x, corners[i * 3 + 1] = ray.y, corners[i * 3 + 2] = ray.z;
    }
    gl.Uniform3fv(r.U(p, "uCorner[0]"), 4, corners);
    gl.Uniform2i(r.U(p, "uCells"), kSkyColumns, kSkyRows);
  }
  gl.Uniform3f(r.U(p, "uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
  gl.Uniform3f(r.U(p, "uHorizon"), env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
  gl.Uniform3f(r.U(p, "uGround"), env.skyGround.r, env.skyGround.g, env.skyGround.b);
  gl.Uniform3f(r.U(p, "uSunDir"), toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(r.U(p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  gl.Uniform1i(r.U(p, "uHasSun"), sun ? 1 : 0);
  gl.BindVertexArray(r.emptyVao);
  gl.DrawArrays(GL_TRIANGLES, 0, disc ? 3 : kSkyColumns * kSkyRows * 6);
  ++stats.drawCalls;
  gl.DepthMask(GL_TRUE);
}

}  // namespace pr::gl
