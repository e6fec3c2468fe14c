#include "platform/render/Environment.h"
#include "platform/render/gl/GlView.h"
#include "platform/render/Renderer.h"

namespace pr::gl {

void ViewDraw::DrawSky() {
  Program& p = r.sky;
  // After the opaque meshes, at the far plane: covered pixels fail the depth test early.
  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.DepthMask(GL_FALSE);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_BLEND);
  r.Use(p);
  gl.UniformMatrix4fv(r.U(p, "uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().m);
  gl.Uniform3f(r.U(p, "uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
  gl.Uniform3f(r.U(p, "uHorizon"), env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
  gl.Uniform3f(r.U(p, "uGround"), env.skyGround.r, env.skyGround.g, env.skyGround.b);
  gl.Uniform3f(r.U(p, "uSunDir"), toSun.x, toSun.y, toSun.z);
  gl.Uniform3f(r.U(p, "uSunColor"), sunColor.r, sunColor.g, sunColor.b);
  gl.Uniform1i(r.U(p, "uHasSun"), sun ? 1 : 0);
  gl.BindVertexArray(r.emptyVao);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  gl.DepthMask(GL_TRUE);
}

}  // namespace pr::gl
