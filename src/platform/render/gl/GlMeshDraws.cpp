/*
 * Puts a view's meshes on screen or into the shadow map, one program at a time. A pass calls
 * UseMesh first, which makes the program current and fills in what holds for the whole view, then
 * SetMaterial or SetWave, then DrawMesh for instances from the shared stream or DrawBatch for a
 * baked batch. That order matters: uniforms go to the program in use, and DrawBatch replaces the
 * sideways direction that SetWave leaves behind. Both draws add to the view's stats.
 */
#include <cstddef>
#include <cstdint>

#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace pr::gl {

Program* ViewDraw::UseMesh(const MeshVariant& v) {
  Program* p = r.MeshProgram(v);
  if (!p) return nullptr;
  r.Use(*p);
  // A program keeps its uniforms between draws, so those below are uploaded once per view for each
  // program. Anything that changes from draw to draw must not be set below this line.
  if (p->view == r.viewCount) return p;
  p->view = r.viewCount;
  // Ground shadows and silhouettes are depth builds too, but land in the camera's picture:
  // `camera` keeps them off the light's matrix.
  gl.UniformMatrix4fv(r.U(*p, "uViewProj"), 1, GL_FALSE, v.depth && !v.camera ? lightViewProj.m : viewProj.m);
  gl.Uniform1f(r.U(*p, "uTime"), now);
  if (v.depth) return p;
  gl.UniformMatrix4fv(r.U(*p, "uLightViewProj"), 1, GL_FALSE, lightViewProj.m);
  gl.Uniform3f(r.U(*p, "uSunDir"), toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(r.U(*p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  gl.Uniform3f(r.U(*p, "uAmbSky"), env.ambientSky.r, env.ambientSky.g, env.ambientSky.b);
  gl.Uniform3f(r.U(*p, "uAmbGround"), env.ambientGround.r, env.ambientGround.g, env.ambientGround.b);
  gl.Uniform3f(r.U(*p, "uCameraPos"), camPos.x, camPos.y, camPos.z);
  // One half vector serves the whole view: the camera's backward direction stands in for the
  // direction from each point to the eye.
  const Vec3 halfway = (toSun - cam.transform().forward()).Normalized();
  gl.Uniform3f(r.U(*p, "uHalfway"), halfway.x, halfway.y, halfway.z);
  gl.Uniform1f(r.U(*p, "uFogDensity"), env.fogDensity);
  gl.Uniform3f(r.U(*p, "uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
  // Texture unit 1 is where SetOpaqueState binds the shadow map.
  gl.Uniform1i(r.U(*p, "uShadowMap"), 1);
  // A view may have no sun: radius and strength are then 0 instead of being read through a null
  // pointer.
  gl.Uniform1f(r.U(*p, "uShadowRadius"), sun ? sun->shadowSoftness / kShadowMapSize : 0);
  gl.Uniform1f(r.U(*p, "uShadowStrength"), sun ? Clamp01(sun->shadowStrength) : 0);
  gl.Uniform1f(r.U(*p, "uShadowNormalOffset"), shadowTexel * 1.5f);
  return p;
}

void ViewDraw::SetWave(Program& p, const Material& m) {
  gl.Uniform2f(r.U(p, "uWave"), m.GetFloat("Speed", 0), m.GetFloat("Height", 0));
  gl.Uniform1f(r.U(p, "uSway"), SwayLean(m));
  gl.Uniform3f(r.U(p, "uSide"), 1, 0, 0);  // instances one by one lean along world x
}

void ViewDraw::SetMaterial(Program& p, const Material& m) {
  gl.Uniform4f(r.U(p, "uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
  gl.Uniform3f(r.U(p, "uEmission"), m.emission.r, m.emission.g, m.emission.b);
  // What the two numbers mean depends on the pattern; a checker fills only the first, and no
  // pattern leaves both 0.
  float a = 0, b = 0;
  switch (m.pattern) {
    case Pattern::GrassStripes: a = m.GetFloat("StripeCount", 12); b = m.GetFloat("StripeContrast", 0.12f); break;
    case Pattern::Crowd: a = m.GetFloat("CrowdRows", 40); b = m.GetFloat("CrowdColumns", 120); break;
    case Pattern::Checker: a = m.GetFloat("CheckerCount", 8); break;
    case Pattern::None: break;
  }
  gl.Uniform4f(r.U(p, "uPatternParams"), a, b, 0, 0);
  // The same test as in LitVariant, so the two colours are uploaded just when the build mixes
  // them.
  if (m.HasColor("Color_01") && m.HasColor("Color_02")) {
    Color c1 = m.GetColor("Color_01"), c2 = m.GetColor("Color_02");
    gl.Uniform4f(r.U(p, "uMixA"), c1.r, c1.g, c1.b, c1.a);
    gl.Uniform4f(r.U(p, "uMixB"), c2.r, c2.g, c2.b, c2.a);
  }
  SetWave(p, m);
}

void ViewDraw::DrawMesh(const std::shared_ptr<const Mesh>& mesh, std::size_t first, std::size_t count) {
  if (count == 0) return;
  GlRenderer::Impl::MeshGpu& m = r.MeshFor(mesh);
  gl.BindVertexArray(m.vao);
  // The draw below counts its instances from 0, so the group's place in the shared stream is given
  // here, in bytes.
  r.BindInstances(r.instanceStream, first * sizeof(InstanceData));
  gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  // Widened before multiplying, so many instances of a large mesh do not overflow an int.
  stats.triangles += static_cast<long long>(m.indexCount / 3) * static_cast<long long>(count);
}

namespace {

/// How many of a chunk's indices are drawn `distance` metres from the camera.
GLsizei LodIndexCount(const GlRenderer::Impl::BatchGpu& b, const GlRenderer::Impl::BatchChunk& c, float distance) {
  // The farthest level is tested first, since such a distance passes the other test too. With
  // limits 30 and 80, a chunk at 100 takes the farthest count, one at 50 or exactly 80 the far
  // count, one at 30 the full count. A limit of 0 turns its level off.
  if (b.farthestDistance > 0 && distance > b.farthestDistance) return c.farthestIndexCount;
  if (b.farDistance > 0 && distance > b.farDistance) return c.farIndexCount;
  return c.indexCount;
}

}  // namespace

// The chunks inside `frustum` (all when null), neighbours in one call. A rolling wave lifts
// instances by up to `lift` metres above their boxes.
// With `shade`, only the chunks marked `part` there.
void ViewDraw::DrawBatch(Program& p, const GlRenderer::Impl::BatchGpu& b, const Mat4& object, const Frustum* frustum,
                         float lift, const std::vector<signed char>* shade, signed char part) {
  gl.UniformMatrix4fv(r.U(p, "uObject"), 1, GL_FALSE, object.m);
  // The batch's own x axis in the world, normalised so that the object's scale does not stretch
  // the lean.
  const Vec3 side = object.TransformVector(Vec3::Right()).Normalized();
  gl.Uniform3f(r.U(p, "uSide"), side.x, side.y, side.z);
  gl.BindVertexArray(b.vao);
  auto draw = [&](GLsizei first, GLsizei count) {
    if (count == 0) return;
    gl.DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    stats.triangles += count / 3;
  };
  const bool lod = b.farDistance > 0 || b.farthestDistance > 0;
  // With no chunk to choose and no level to pick, the whole index buffer goes in one call. A
  // single chunk is not worth a frustum test of its own here.
  if (!shade && !lod && (!frustum || b.chunks.size() < 2)) {
    draw(0, b.indexCount);
    return;
  }
  GLsizei first = 0, count = 0;  // the run of neighbouring indices drawn next
  for (std::size_t i = 0; i < b.chunks.size(); ++i) {
    const GlRenderer::Impl::BatchChunk& c = b.chunks[i];
    // `shade` runs parallel to the chunks. ShadeChunks leaves -1 on those out of view, which
    // matches neither part, so the frustum test below is not repeated.
    if (shade && (*shade)[i] != part) continue;
    Bounds box = TransformBounds(object, c.bounds);
    box.max.y += lift;
    if (!shade && frustum && !frustum->Intersects(box)) continue;
    const GLsizei n = lod ? LodIndexCount(b, c, DistanceTo(box, camPos)) : c.indexCount;
    // With chunks of 300 indices at 0, 300 and 600 and the middle one culled, the run ends at 300
    // but the next chunk starts at 600: the first run is drawn and a new one begins.
    if (count > 0 && first + count != c.firstIndex) {
      draw(first, count);
      count = 0;
    }
    if (count == 0) first = c.firstIndex;
    count += n;
    if (n != c.indexCount) {  // the rest of this chunk is left out: the run cannot go on
      draw(first, count);
      count = 0;
    }
  }
  // Draws the last run; when every chunk was skipped its count is 0 and nothing is sent.
  draw(first, count);
}

}  // namespace pr::gl
