#include <algorithm>

#include "platform/render/gl/GlView.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text3D.h"

namespace pr::gl {
namespace {

/// Whether all a material gives the shader is its colour (and whether it is lit): renderers of
/// such materials and one mesh are drawn together, each instance in its own colour.
bool IsPlain(const Material& m) {
  return m.pattern == Pattern::None && m.emission.r == 0 && m.emission.g == 0 && m.emission.b == 0 &&
         WaveLift(m) == 0 && SwayLean(m) == 0 && !(m.HasColor("Color_01") && m.HasColor("Color_02"));
}

InstanceData MakeInstance(const Mat4& m, Color c) {
  InstanceData d{};
  std::copy(std::begin(m.m), std::end(m.m), d.m);
  d.c[0] = c.r;
  d.c[1] = c.g;
  d.c[2] = c.b;
  d.c[3] = c.a;
  return d;
}

}  // namespace

// Each thing goes to the passes that can see it: the colour pass when in view, the shadow map
// when it casts a shadow inside the map.
void ViewDraw::Gather(const std::vector<Drawable*>& drawables, const std::vector<Drawable*>& visible) {
  r.quads.clear();
  std::size_t vi = 0;
  for (Drawable* d : drawables) {
    bool inView = vi < visible.size() && visible[vi] == d;
    if (inView) ++vi;
    auto* mr = dynamic_cast<MeshRenderer*>(d);
    auto* ir = mr ? nullptr : dynamic_cast<InstancedRenderer*>(d);
    // On the ground, the batches' shadows would fall under the stands they make up.
    bool casts = (shadows && ((mr && mr->castShadows) || (ir && ir->castShadows))) || (groundShadows && mr && mr->castShadows);
    if (!inView && !casts) continue;
    const Bounds bounds = d->WorldBounds();
    bool inLight = casts && (shadows ? lightFrustum.Intersects(bounds) : GroundShadowInView(bounds));
    if (!inView && !inLight) continue;
    float distance = inView ? Distance(bounds.Center(), camPos) : 0;
    float nearest = inView ? DistanceTo(bounds, camPos) : 0;
    if (mr) {
      GatherMesh(*mr, inView, inLight, distance, nearest, bounds);
    } else if (ir) {
      GatherBatch(*ir, inView, inLight, distance, nearest);
    } else if (!inView) {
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
}

void ViewDraw::GatherMesh(MeshRenderer& mr, bool inView, bool inLight, float distance, float nearest,
                          const Bounds& bounds) {
  if (!mr.mesh || !mr.material || mr.mesh->indices.empty()) return;
  const Mat4 world = mr.transform().LocalToWorld();
  InstanceData inst = MakeInstance(world, Color::White());
  if (mr.material->blend == BlendMode::Opaque) {
    // Fewer, larger draws: a software renderer pays for each draw's set-up on one thread.
    auto found = plainMaterials.find(mr.material.get());
    if (found == plainMaterials.end()) found = plainMaterials.emplace(mr.material.get(), IsPlain(*mr.material)).first;
    const bool plain = found->second;
    const std::shared_ptr<const Mesh>& seen =
        mr.farMesh && mr.farDistance > 0 && nearest > mr.farDistance ? mr.farMesh : mr.mesh;
    if (inView && !seen->indices.empty()) {
      const Material& m = *mr.material;
      const bool through = mr.showThrough.a > 0;
      Group& g = groups[{seen.get(), plain ? nullptr : &m, mr.receiveShadows, m.unlit, m.matte, through}];
      if (!g.mesh) {
        g.mesh = seen;
        g.material = mr.material;
        g.receive = mr.receiveShadows;
        g.plain = plain;
        g.nearest = nearest;
        g.through = mr.showThrough;
      }
      g.nearest = std::min(g.nearest, nearest);
      Encapsulate(g.bounds, bounds);
      g.instances.push_back(plain ? MakeInstance(world, m.color) : inst);
      if (through) AddSilhouette(world, *seen, mr.showThrough);
    }
    // Far off, a thing casts as it is seen: its shadow is as few pixels across as it is.
    const std::shared_ptr<const Mesh>& caster = mr.shadowMesh ? mr.shadowMesh : seen;
    if (inLight && !caster->indices.empty()) {
      if (shadows) r.reach.AddCaster(TransformBounds(world, caster->bounds()));
      // Depth alone: only a rolling wave makes one material cast unlike another.
      Group& c = casters[{caster.get(), plain ? nullptr : mr.material.get(), false, false, false}];
      if (!c.mesh) {
        c.mesh = caster;
        c.material = mr.material;
      }
      c.instances.push_back(inst);
    }
  } else if (inView) {
    transparent.push_back({TransparentItem::Kind::Mesh, distance, &mr, singles.size(), 1, nullptr});
    singles.push_back(inst);
  }
}

void ViewDraw::GatherBatch(InstancedRenderer& ir, bool inView, bool inLight, float distance, float nearest) {
  if (!ir.mesh || !ir.material || ir.count() == 0 || ir.mesh->indices.empty()) return;
  auto& gpu = r.batches[{ir.handle().slot, ir.handle().generation}];
  if (gpu.version != ir.version() || gpu.farTriangles != ir.farTriangles || gpu.farthestTriangles != ir.farthestTriangles)
    r.Bake(gpu, ir);
  gpu.farDistance = ir.farDistance;
  gpu.farthestDistance = ir.farthestDistance;
  gpu.lastFrame = r.frame;
  if (ir.material->blend == BlendMode::Opaque) {
    batches.push_back({&ir, &gpu, inView, inLight, nearest});
    if (inLight) {
      const Mat4 object = ir.transform().LocalToWorld();
      const float lift = WaveLift(*ir.material);
      for (const GlRenderer::Impl::BatchChunk& c : gpu.chunks) {
        Bounds box = TransformBounds(object, c.bounds);
        box.max.y += lift;
        if (lightFrustum.Intersects(box)) r.reach.AddCaster(box);
      }
    }
  }
  else if (inView) transparent.push_back({TransparentItem::Kind::Batch, distance, &ir, 0, 0, &gpu});
}

}  // namespace pr::gl
