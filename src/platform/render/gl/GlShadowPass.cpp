#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/gl/GlMeshVariant.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace pr {

bool GlRenderer::Impl::CreateShadowMap(std::string* why) {
  gl.GenTextures(1, &shadowTexture);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, gl::kShadowMapSize, gl::kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                GL_UNSIGNED_INT, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl.GenFramebuffers(1, &shadowFbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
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

namespace gl {

void ViewDraw::FitShadowMap() {
  float d = std::max(5.0f, sun->shadowDistance);
  Vec3 centre = camPos + cam.transform().forward().Flat().Normalized() * (d * 0.6f);
  Vec3 up = std::fabs(toSun.y) > 0.99f ? Vec3::Forward() : Vec3::Up();
  // A tight depth range keeps the compare bias small in metres.
  Mat4 lightView = Mat4::LookAt(centre + toSun * (2 * d), centre, up);
  // Snapped to whole shadow texels so edges stay still while the camera moves.
  float texel = 2 * d / kShadowMapSize;
  shadowTexel = texel;
  Vec3 o = lightView.TransformPoint(Vec3::Zero());
  lightView = Mat4::Translation({std::round(o.x / texel) * texel - o.x, std::round(o.y / texel) * texel - o.y, 0}) * lightView;
  lightViewProj = Mat4::Orthographic(-d, d, -d, d, 0.5f, 4 * d) * lightView;
  lightFrustum = Frustum::FromMatrix(lightViewProj);
  // A lookup's taps, their filters and its push off the surface (1.5 texels) reach this far.
  r.reach.Reset(lightViewProj, (sun->shadowSoftness + 4) / kShadowMapSize, 4 * texel / (4 * d - 0.5f));
}

void ViewDraw::DrawShadowMap() {
  gl.BindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
  gl.Viewport(0, 0, kShadowMapSize, kShadowMapSize);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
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
  for (auto& [key, g] : casters) {
    if (g.mesh->indices.empty()) continue;
    Program* p = UseMesh(DepthVariant(*g.material, false));
    if (!p) continue;
    SetWave(*p, *g.material);
    DrawMesh(g.mesh, g.first, g.instances.size());
  }
  for (const Batch& b : batches) {
    if (!b.inLight) continue;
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
