#include "platform/render/Material.h"
#include "platform/render/gl/GlView.h"

namespace pr::gl {

// Depth test reversed and no depth write: only the parts behind something already drawn, each
// in one colour; cheap enough on a software renderer for a figure or two.
void ViewDraw::DrawThrough() {
  Program* p = UseMesh(FlatVariant());
  if (!p) return;
  gl.DepthFunc(GL_GREATER);
  gl.DepthMask(GL_FALSE);
  gl.Enable(GL_BLEND);
  SetBlend(BlendMode::Transparent);
  for (const LitDraw& d : lit) {
    if (!d.group || d.group->through.a <= 0) continue;
    const Color c = d.group->through;
    gl.Uniform4f(r.U(*p, "uColor"), c.r, c.g, c.b, c.a);
    DrawMesh(d.group->mesh, d.group->first, d.group->instances.size());
  }
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  gl.DepthFunc(GL_LEQUAL);
}

}  // namespace pr::gl
