#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/GlView.h"

namespace pr::gl {

// A box round each part stands in for it: at the size a figure is seen, its outline is the same,
// and every part of one colour goes in one draw.
void ViewDraw::AddSilhouette(const Mat4& world, const Mesh& mesh, Color color) {
  auto found = std::find_if(silhouettes.begin(), silhouettes.end(), [&](const Group& g) { return g.through == color; });
  if (found == silhouettes.end()) {
    found = silhouettes.insert(silhouettes.end(), Group{});
    found->mesh = Mesh::Box();
    found->through = color;
  }
  const Bounds box = mesh.bounds();
  const Mat4 m = world * Mat4::TRS(box.Center(), {}, box.Size());
  InstanceData d{};
  std::copy(std::begin(m.m), std::end(m.m), d.m);
  found->instances.push_back(d);
}

// Depth test reversed and no depth write: only where something already drawn is nearer, in one
// colour; cheap enough on a software renderer.
void ViewDraw::DrawThrough() {
  if (silhouettes.empty()) return;
  Program* p = UseMesh(FlatVariant());
  if (!p) return;
  gl.DepthFunc(GL_GREATER);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  SetBlend(BlendMode::Transparent);
  for (const Group& g : silhouettes) {
    gl.Uniform4f(r.U(*p, "uColor"), g.through.r, g.through.g, g.through.b, g.through.a);
    DrawMesh(g.mesh, g.first, g.instances.size());
  }
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LEQUAL);
}

}  // namespace pr::gl
