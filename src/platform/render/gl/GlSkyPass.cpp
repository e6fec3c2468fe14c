#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Renderer.h"

namespace pr::gl {
namespace {

/// How far past the screen's edge (in clip space) the sun's disc and its bright rim still show.
constexpr float kSunDiscMargin = 0.15f;
/// A cell whose corners all lie this close to the clear colour (per channel, of 1) is left to the
/// clear: two steps of an 8-bit channel, too little to see.
constexpr float kFlatSky = 2.0f / 255.0f;
/// Cleared to the sky's colour only when the clear leaves out at least this share of the cells: a
/// colour clear is a pass over the whole screen of its own, if a cheap one.
constexpr float kWorthClearing = 0.25f;

}  // namespace

bool ViewDraw::SunDiscInView() const {
  if (!sun || toSun.y < -0.1f) return false;
  const Vec4 c = viewProj * Vec4{toSun.x, toSun.y, toSun.z, 0};
  if (c.w <= 0) return false;  // behind the camera
  const float x = c.x / c.w, y = c.y / c.w, edge = 1 + kSunDiscMargin;
  return std::fabs(x) <= edge && std::fabs(y) <= edge;
}

Color ViewDraw::SkyColor(Vec3 direction) const {
  const Vec3 d = direction.Normalized();
  const bool up = d.y >= 0;
  Color c = Lerp(env.skyHorizon, up ? env.skyTop : env.skyGround, std::pow(std::fabs(d.y), up ? 0.6f : 0.4f));
  if (sun) {
    const float s = std::max(Dot(d, toSun), 0.0f), s8 = s * s * s * s * s * s * s * s;
    const float glow = s8 * s8 * s8 * 0.18f;
    c = {c.r + sunColor.r * glow, c.g + sunColor.g * glow, c.b + sunColor.b * glow, 1};
  }
  return c;
}

// Past the top of a stand the sky is mostly one haze: the clear paints it at no cost, and only
// the cells where the gradient shows are drawn over it.
void ViewDraw::PlanSky() {
  sky = {};
  sky.perPixel = SunDiscInView();
  if (sky.perPixel) return;
  const Mat4 inverse = viewProj.Inverse();
  for (int i = 0; i < 4; ++i) {
    const float x = i & 1 ? 1.0f : -1.0f, y = i & 2 ? 1.0f : -1.0f;
    sky.corners[i] = inverse.TransformPoint({x, y, 1}) - inverse.TransformPoint({x, y, -1});
  }
  constexpr int kCorners = (kSkyColumns + 1) * (kSkyRows + 1);
  Color colors[kCorners];
  for (int row = 0; row <= kSkyRows; ++row)
    for (int column = 0; column <= kSkyColumns; ++column) {
      const float u = static_cast<float>(column) / kSkyColumns, v = static_cast<float>(row) / kSkyRows;
      const Vec3 ray = Lerp(Lerp(sky.corners[0], sky.corners[1], u), Lerp(sky.corners[2], sky.corners[3], u), v);
      colors[row * (kSkyColumns + 1) + column] = SkyColor(ray);
    }
  auto near = [](const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) <= kFlatSky && std::fabs(a.g - b.g) <= kFlatSky && std::fabs(a.b - b.b) <= kFlatSky;
  };
  // The clear takes the colour most corners share, tried down the middle: the gradient runs
  // mostly up the screen.
  Color clear = colors[0];
  int best = -1;
  for (int row = 0; row <= kSkyRows; ++row)
  {
    const Color& candidate = colors[row * (kSkyColumns + 1) + kSkyColumns / 2];
    int shared = 0;
    for (const Color& c : colors) shared += near(c, candidate);
    if (shared > best) best = shared, clear = candidate;
  }
  auto flat = [&](int row, int column) { return near(colors[row * (kSkyColumns + 1) + column], clear); };
  int left = 0;
  for (int row = 0; row < kSkyRows; ++row)
    for (int column = 0; column < kSkyColumns; ++column) {
      const int cell = row * kSkyColumns + column;
      const bool skip = flat(row, column) && flat(row, column + 1) && flat(row + 1, column) && flat(row + 1, column + 1);
      sky.drawn[cell] = !skip;
      left += skip;
    }
  sky.cleared = static_cast<float>(left) >= kWorthClearing * kSkyColumns * kSkyRows;
  if (sky.cleared) sky.clearColor = {clear.r, clear.g, clear.b, 1};
  else std::fill(std::begin(sky.drawn), std::end(sky.drawn), true);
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
  Program& p = sky.perPixel ? r.sky : r.skyGrid;
  r.Use(p);
  if (sky.perPixel) {
    gl.UniformMatrix4fv(r.U(p, "uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().m);
  } else {
    float corners[12];
    for (int i = 0; i < 4; ++i)
      corners[i * 3] = sky.corners[i].x, corners[i * 3 + 1] = sky.corners[i].y, corners[i * 3 + 2] = sky.corners[i].z;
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
  if (sky.perPixel) {
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
  } else {
    // Runs of neighbouring cells, one call each.
    constexpr int kCells = kSkyColumns * kSkyRows;
    for (int first = 0; first < kCells;) {
      if (!sky.drawn[first]) {
        ++first;
        continue;
      }
      int end = first;
      while (end < kCells && sky.drawn[end]) ++end;
      gl.DrawArrays(GL_TRIANGLES, first * 6, (end - first) * 6);
      ++stats.drawCalls;
      first = end;
    }
  }
  gl.DepthMask(GL_TRUE);
}

}  // namespace pr::gl
