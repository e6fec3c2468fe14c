/*
 * Builds quads for particles and 3D text, and draws the see-through items of a view in one sorted
 * pass. The builders append four vertices a quad; ViewDraw::Upload sends the quads and instances
 * to the GPU and must run before DrawTransparent, because the items hold only offsets into that
 * data. Each item sets the culling and blending it needs, since the one before it may have left
 * others.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text3D.h"

namespace pr::gl {
namespace {

// The corners go round the quad from the one at the uv rect's origin. The index pattern in Upload
// (0 1 2, 0 2 3) relies on that order and splits the quad along a to c.
void PushQuad(std::vector<QuadVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Rect uv, Color color) {
  auto v = [&](Vec3 p, float u, float t) {
    out.push_back({{p.x, p.y, p.z}, {u, t}, {color.r, color.g, color.b, color.a}});
  };
  v(a, uv.x, uv.y);
  v(b, uv.right(), uv.y);
  v(c, uv.right(), uv.bottom());
  v(d, uv.x, uv.bottom());
}

}  // namespace

void BuildParticleQuads(const ParticleSystem& ps, const Camera& cam, std::vector<QuadVertex>& out) {
  Vec3 right = cam.transform().right(), up = cam.transform().up();
  for (const Particle& p : ps.particles()) {
    Vec3 pos = ps.simulateInWorldSpace ? p.position : ps.transform().TransformPoint(p.position);
    float half = p.size * 0.5f;
    // A lifetime of zero counts as used up, which avoids dividing by it. With fadeOut at 0.25 the
    // alpha holds until life 0.75; at life 0.9 it is scaled by 0.1 / 0.25 = 0.4.
    float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
    Color c = p.color;
    if (ps.fadeOut > 0) c.a *= Clamp01((1 - life) / ps.fadeOut);
    Vec3 ax = right * half, ay = up * half;
    if (ps.flutter) {
      float cs = std::cos(p.spin), sn = std::sin(p.spin);
      // The width swings between a quarter and the whole, so the quad never vanishes edge-on. The
      // factor 1.7 keeps the swing out of step with the turning.
      float width = 0.25f + 0.75f * std::fabs(std::cos(p.spin * 1.7f));
      ax = (right * cs + up * sn) * (half * width);
      ay = (up * cs - right * sn) * half;
    }
    PushQuad(out, pos - ax + ay, pos + ax + ay, pos + ax - ay, pos - ax - ay, {0, 0, 1, 1}, c);
  }
}

void BuildTextQuads(const Text3D& t, std::vector<QuadVertex>& out) {
  const Font& font = t.UsedFont();
  float baked = font.bakedPixelHeight();
  float lineHeight = font.LineHeight(baked);
  if (lineHeight <= 0 || t.text.empty()) return;
  // Layout works in baked pixels, and this scales them to local units: a characterSize of 0.5 over
  // a line height of 40 gives 0.0125 a pixel.
  float s = t.characterSize / lineHeight;
  Vec2 size = font.Measure(t.text, baked) * s;
  float left = t.alignment == TextAlign::Left ? 0 : t.alignment == TextAlign::Center ? -size.x / 2 : -size.x;
  float top = t.anchor == TextAnchor::Top ? 0 : t.anchor == TextAnchor::Middle ? size.y / 2 : size.y;
  int align = t.alignment == TextAlign::Left ? -1 : t.alignment == TextAlign::Center ? 0 : 1;
  Mat4 world = t.transform().LocalToWorld();
  for (const PlacedGlyph& g : font.Layout(t.text, baked, align)) {
    // Glyph y grows down the text and local y grows up, so it is taken away from the top edge.
    auto at = [&](float px, float py) { return world.TransformPoint({left + px * s, top - py * s, 0}); };
    PushQuad(out, at(g.rect.x, g.rect.y), at(g.rect.right(), g.rect.y), at(g.rect.right(), g.rect.bottom()),
             at(g.rect.x, g.rect.bottom()), g.uv, t.color);
  }
}

// Far to near.
void ViewDraw::DrawTransparent() {
  // Stable, so that items at equal distance keep their order in the list and the sort adds no
  // flicker between frames.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
  gl.Enable(GL_BLEND);
  // Still depth tested, but not written: a see-through surface must not hide what is drawn after
  // it.
  gl.DepthMask(GL_FALSE);
  for (const TransparentItem& item : transparent) {
    if (item.kind == TransparentItem::Kind::Mesh) {
      auto* mr = static_cast<MeshRenderer*>(item.drawable);
      Program* p = UseMesh(LitVariant(*mr->material, false, shadows && mr->receiveShadows, fog));
      if (!p) continue;
      gl.Enable(GL_CULL_FACE);
      SetBlend(mr->material->blend);
      SetMaterial(*p, *mr->material);
      // item.first counts within the singles; singlesFirst, set by Upload, is where they start in
      // the instance stream.
      DrawMesh(mr->mesh, singlesFirst + item.first, 1);
      continue;
    }
    if (item.kind == TransparentItem::Kind::Batch) {
      auto* ir = static_cast<InstancedRenderer*>(item.drawable);
      Program* p = UseMesh(LitVariant(*ir->material, true, shadows, fog));
      if (!p) continue;
      gl.Enable(GL_CULL_FACE);
      SetBlend(ir->material->blend);
      SetMaterial(*p, *ir->material);
      DrawBatch(*p, *item.batch, ir->transform().LocalToWorld(), nullptr, 0);
      continue;
    }
    DrawQuads(item);
  }
  // The mask also governs depth clears, so a later clear would do nothing with it left off.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

// Alpha has its own factors so that the target's alpha stays a coverage: 0.5 over 0.5 gives 0.5 +
// 0.5 * 0.5 = 0.75. Additive light leaves the target's alpha as it was.
void ViewDraw::SetBlend(BlendMode mode) {
  if (mode == BlendMode::Additive) gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ViewDraw::DrawQuads(const TransparentItem& item) {
  if (item.count == 0) return;
  Program& qp = r.quad;
  r.Use(qp);
  gl.UniformMatrix4fv(r.U(qp, "uViewProj"), 1, GL_FALSE, viewProj.m);
  gl.Disable(GL_CULL_FACE);
  bool onTop = false;
  if (item.kind == TransparentItem::Kind::Particles) {
    auto* ps = static_cast<ParticleSystem*>(item.drawable);
    SetBlend(ps->blend);
    gl.Uniform1i(r.U(qp, "uMode"), ps->flutter ? 1 : 0);
  } else {
    auto* text = static_cast<Text3D*>(item.drawable);
    SetBlend(BlendMode::Transparent);
    gl.Uniform1i(r.U(qp, "uMode"), 2);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, r.TextureFor(text->UsedFont().atlas()));
    gl.Uniform1i(r.U(qp, "uTexture"), 0);
    onTop = text->alwaysOnTop;
  }
  // Switched off for this one draw only: the items after it still have to be hidden by nearer
  // opaque surfaces.
  if (onTop) gl.Disable(GL_DEPTH_TEST);
  gl.BindVertexArray(r.quadVao);
  // first and count are in quads, at six indices each: a first of 10 skips 60 indices, or 240
  // bytes.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.count * 6), GL_UNSIGNED_INT,
                  reinterpret_cast<void*>(item.first * 6 * sizeof(std::uint32_t)));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(item.count) * 2;
  if (onTop) gl.Enable(GL_DEPTH_TEST);
}

}  // namespace pr::gl
