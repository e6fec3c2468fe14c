#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlMeshVariant.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace pr {

bool GlRenderer::Impl::EnsureShadowMap() {
  // Made for the first view that casts into it: the match flattens its shadows onto the ground
  // and never needs the two depth textures (4 MB each).
  if (shadowFbo || shadowMapFailed) return !shadowMapFailed;
  if (!CreateShadowDepth(shadowFbo, shadowTexture) || !CreateShadowDepth(still.fbo, still.texture)) {
    Device::DebugLog("the shadow map framebuffer is incomplete: drawing without shadows");
    shadowMapFailed = true;
  }
  return !shadowMapFailed;
}

bool GlRenderer::Impl::CreateShadowDepth(GLuint& fbo, GLuint& texture) {
  gl.GenTextures(1, &texture);
  gl.BindTexture(GL_TEXTURE_2D, texture);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, gl::kShadowMapSize, gl::kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                GL_UNSIGNED_INT, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.GenFramebuffers(1, &fbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  gl.DrawBuffer(GL_NONE);
  gl.ReadBuffer(GL_NONE);
  bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

namespace gl {

void ViewDraw::FitShadowMap() {
  float d = std::max(5.0f, sun->shadowDistance);
  Vec3 centre = camPos + cam.transform().forward().Flat().Normalized() * (d * 0.6f);
  Vec3 up = std::fabs(toSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  // A tight depth range keeps the compare bias small in metres. The centre is snapped, in the
  // sun's own axes, to steps of whole shadow texels: edges stay still while the camera moves, and
  // between steps the sun's view is the very same, so the still casters' depth can be kept (the
  // map reaches past the view by more than a step).
  float texel = 2 * d / kShadowMapSize;
  shadowTexel = texel;
  const float step = texel * kShadowStepTexels;
  const Mat4 axes = Mat4::LookAt(Vec3::Zero(), -toSun, up);
  const Vec3 c = axes.TransformPoint(centre);
  auto snap = [step](float v) { return std::round(v / step) * step; };
  Mat4 lightView = Mat4::Translation({-snap(c.x), -snap(c.y), -snap(c.z) - 2 * d}) * axes;
  lightViewProj = Mat4::Orthographic(-d, d, -d, d, 0.5f, 4 * d) * lightView;
  lightFrustum = Frustum::FromMatrix(lightViewProj);
  // A lookup's taps, their filters and its push off the surface (1.5 texels) reach this far.
  r.reach.Reset(lightViewProj, (sun->shadowSoftness + 4) / kShadowMapSize, 4 * texel / (4 * d - 0.5f));
}

bool ViewDraw::StandsStill(const Batch& b) {
  return b.inLight && b.gpu->farDistance <= 0 && b.gpu->farthestDistance <= 0 && WaveLift(*b.renderer->material) <= 0;
}

bool ViewDraw::UpdateStillShadow() {
  std::vector<GlRenderer::Impl::StillCaster> now;
  for (const Batch& b : batches)
    if (StandsStill(b))
      now.push_back({{b.renderer->handle().slot, b.renderer->handle().generation}, b.gpu->version,
                     b.renderer->transform().LocalToWorld()});
  if (now.empty()) return false;
  auto& still = r.still;
  if (still.drawn && now == still.casters && std::equal(lightViewProj.m, lightViewProj.m + 16, still.lightViewProj.m))
    return true;
  gl.BindFramebuffer(GL_FRAMEBUFFER, still.fbo);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  for (const Batch& b : batches) {
    if (!StandsStill(b)) continue;
    Program* p = UseMesh(DepthVariant(*b.renderer->material, true));
    if (!p) continue;
    DrawBatch(*p, *b.gpu, b.renderer->transform().LocalToWorld(), &lightFrustum, 0);
  }
  still.casters = std::move(now);
  still.lightViewProj = lightViewProj;
  still.drawn = true;
  return true;
}

void ViewDraw::SetShadowState() {
  gl.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LESS);
  // Casters are closed: their faces turned from the sun are always behind the ones turned to it.
  // The sun's view does not mirror z, so outward faces arrive counter-clockwise.
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CCW);
  gl.Disable(GL_BLEND);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  gl.PolygonOffset(2.0f, 4.0f);
}

void ViewDraw::DrawShadowMap() {
  SetShadowState();
  const bool still = UpdateStillShadow();
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  if (still) {
    // Same size and format: a plain copy of the still casters' depth.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.still.fbo);
    gl.Disable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                       GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  } else {
    gl.Clear(GL_DEPTH_BUFFER_BIT);
  }
  for (auto& [key, g] : casters) {
    if (g.mesh->indices.empty()) continue;
    Program* p = UseMesh(DepthVariant(*g.material, false));
    if (!p) continue;
    SetWave(*p, *g.material);
    DrawMesh(g.mesh, g.first, g.instances.size());
  }
  for (const Batch& b : batches) {
    if (!b.inLight || (still && StandsStill(b))) continue;
    Program* p = UseMesh(DepthVariant(*b.renderer->material, true));
    if (!p) continue;
    SetWave(*p, *b.renderer->material);
    DrawBatch(*p, *b.gpu, b.renderer->transform().LocalToWorld(), &lightFrustum, WaveLift(*b.renderer->material));
  }
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  gl.Viewport(0, 0, size.width, size.height);
}

}  // namespace gl
}  // namespace pr
