#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pr::gl {
namespace {

/// The colour pass is handed to the rasteriser after this many draws or triangles.
constexpr int kFlushDraws = 24;
constexpr long long kFlushTriangles = 12000;

/// What a group of plain materials is drawn with: their colours come with the instances.
const Material& PlainWhite() {
  static const Material white;
  return white;
}

/// Groups that show through are drawn after every other opaque draw: all that may hide them is
/// in the depth buffer by then.
constexpr float kThroughDistance = 1e30f;

}  // namespace

void ViewDraw::Clear() {
  if (cam.clearFlags == CameraClear::SolidColor) {
    gl.ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, cam.backgroundColor.a);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (groundShadows ? GL_STENCIL_BUFFER_BIT : 0));
  } else {
    GLbitfield what = GL_DEPTH_BUFFER_BIT | (groundShadows ? GL_STENCIL_BUFFER_BIT : 0);
    if (cam.clearFlags == CameraClear::Sky) {
      PlanSky();
      if (sky.cleared) {
        gl.ClearColor(sky.clearColor.r, sky.clearColor.g, sky.clearColor.b, 1);
        what |= GL_COLOR_BUFFER_BIT;
      }
    }
    gl.Clear(what);
  }
}

void ViewDraw::SetOpaqueState() {
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  // Our view matrix mirrors z, so outward faces arrive clockwise.
  gl.FrontFace(GL_CW);
  gl.Disable(GL_BLEND);
  gl.ActiveTexture(GL_TEXTURE1);
  gl.BindTexture(GL_TEXTURE_2D, r.shadowTexture);
  gl.ActiveTexture(GL_TEXTURE0);
}

// Near to far, so hidden pixels fail the depth test before they are shaded; by program where
// distances tie. (Occluders drawn last would shade fewer pixels, but the big ground then fills
// at the end of the frame instead of while the rest is set up: slower on the software renderer.)
void ViewDraw::ListLitDraws() {
  lit.reserve(groups.size() + batches.size());
  for (auto& [key, g] : groups) {
    MeshVariant v = LitVariant(*g.material, false, shadows && g.receive && r.reach.MayShadow(g.bounds), fog);
    v.faceted = r.MeshFor(g.mesh).faceted;
    lit.push_back({v.Key(), g.through.a > 0 ? kThroughDistance : g.nearest, v, &g, nullptr,
                   static_cast<long long>(g.mesh->triangleCount()) * static_cast<long long>(g.instances.size())});
  }
  for (Batch& b : batches) {
    if (!b.inView) continue;
    // Chunks no shadow reaches are drawn without lookups; a batch of both kinds in two draws.
    bool some[2] = {false, false};
    if (shadows) ShadeChunks(b, some);
    for (int shaded = 0; shaded < 2; ++shaded) {
      if (shadows && !some[shaded]) continue;
      if (!shadows && shaded) break;
      MeshVariant v = LitVariant(*b.renderer->material, true, shaded == 1, fog);
      v.faceted = b.gpu->faceted;
      signed char part = shadows && some[0] && some[1] ? static_cast<signed char>(shaded) : -1;
      lit.push_back({v.Key(), b.distance, v, nullptr, &b, b.gpu->indexCount / 3, part});
    }
  }
  std::sort(lit.begin(), lit.end(), [](const LitDraw& a, const LitDraw& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.program < b.program;
  });
}

void ViewDraw::ShadeChunks(Batch& b, bool some[2]) {
  const Mat4 object = b.renderer->transform().LocalToWorld();
  const float lift = WaveLift(*b.renderer->material);
  b.shade.assign(b.gpu->chunks.size(), -1);
  for (std::size_t i = 0; i < b.gpu->chunks.size(); ++i) {
    Bounds box = TransformBounds(object, b.gpu->chunks[i].bounds);
    box.max.y += lift;
    if (!viewFrustum.Intersects(box)) continue;
    b.shade[i] = r.reach.MayShadow(box) ? 1 : 0;
    some[b.shade[i]] = true;
  }
}

// A software rasteriser sets up a whole batch of work before its threads start shading it:
// handed over in parts, the near things are shaded while the far ones are still set up.
void ViewDraw::DrawLit() {
  int sinceFlush = 0;
  long long trianglesSinceFlush = 0;
  bool throughDrawn = false;
  for (const LitDraw& d : lit) {
    if (!throughDrawn && d.group && d.group->through.a > 0) {
      DrawThrough();
      throughDrawn = true;
    }
    if (sinceFlush >= kFlushDraws || trianglesSinceFlush >= kFlushTriangles) {
      gl.Flush();
      sinceFlush = 0;
      trianglesSinceFlush = 0;
    }
    ++sinceFlush;
    trianglesSinceFlush += d.triangles;
    Program* p = UseMesh(d.variant);
    if (!p) continue;
    if (d.group) {
      SetMaterial(*p, d.group->plain ? PlainWhite() : *d.group->material);
      DrawMesh(d.group->mesh, d.group->first, d.group->instances.size());
    } else {
      SetMaterial(*p, *d.batch->renderer->material);
      DrawBatch(*p, *d.batch->gpu, d.batch->renderer->transform().LocalToWorld(), &viewFrustum,
                WaveLift(*d.batch->renderer->material), d.part < 0 ? nullptr : &d.batch->shade, d.part);
    }
  }
}

}  // namespace pr::gl
