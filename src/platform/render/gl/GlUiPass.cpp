/*
 * Draws the interface over the finished view, straight to the screen framebuffer. DrawUi checks
 * the list, copies its vertices and indices into the stream buffers, then issues the commands in
 * list order, which is also their stacking order as there is no depth test. Textures come from the
 * cache behind TextureFor, which PrepareTexture can fill ahead of time.
 */
#include "platform/device/Device.h"
#include "platform/render/gl/GlRendererImpl.h"
#include "platform/render/Texture.h"

namespace pr {

// Uploading here spares the first DrawUi that shows the texture the cost. Null is skipped, as
// TextureFor would take it for the white texture.
void GlRenderer::PrepareTexture(const std::shared_ptr<Texture>& texture) {
  if (texture) impl_->TextureFor(texture);
}

void GlRenderer::DrawUi(const UiDrawList& list) {
  ResolveView();
  if (list.commands.empty() || list.indices.empty()) return;
  // One bad index drops the whole list: the GPU would otherwise fetch vertices from beyond the
  // buffer.
  for (std::uint32_t i : list.indices)
    if (i >= list.vertices.size()) {
      Device::DebugLog("interface list dropped: an index points past its vertices");
      return;
    }
  Impl& r = *impl_;
  auto& gl = r.gl;
  PixelSize s = window_->size();
  gl.BindFramebuffer(GL_FRAMEBUFFER, ScreenFramebuffer());
  gl.Viewport(0, 0, s.width, s.height);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  std::vector<gl::UiGpuVertex> vertices;
  vertices.reserve(list.vertices.size());
  for (const UiVertex& v : list.vertices)
    vertices.push_back({{v.position.x, v.position.y}, {v.uv.x, v.uv.y}, {v.color.r, v.color.g, v.color.b, v.color.a}});
  // Bound before the index buffer, whose binding is recorded in the vertex array.
  gl.BindVertexArray(r.uiVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(gl::UiGpuVertex)), vertices.data(), GL_STREAM_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.uiIbo);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                list.indices.data(), GL_STREAM_DRAW);
  // Uniforms belong to a program, so both get the screen size before the commands switch between
  // them.
  for (gl::Program* p : {&r.uiPlain, &r.ui}) {
    r.Use(*p);
    gl.Uniform2f(r.U(*p, "uScreen"), static_cast<float>(s.width), static_cast<float>(s.height));
  }
  gl.Uniform1i(r.U(r.ui, "uTexture"), 0);
  gl.ActiveTexture(GL_TEXTURE0);
  for (const UiDrawCommand& c : list.commands) {
    if (c.indexCount == 0 || c.firstIndex + static_cast<std::size_t>(c.indexCount) > list.indices.size()) continue;
    if (c.clip.width > 0 && c.clip.height > 0) {
      gl.Enable(GL_SCISSOR_TEST);
      // Clips are measured from the top and GL's scissor from the bottom: on a screen 720 high, a
      // clip with its bottom at 150 starts at 570.
      gl.Scissor(static_cast<GLint>(c.clip.x), static_cast<GLint>(static_cast<float>(s.height) - c.clip.bottom()),
                 static_cast<GLsizei>(c.clip.width), static_cast<GLsizei>(c.clip.height));
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
    if (c.texture == Texture::White()) {
      r.Use(r.uiPlain);
    } else {
      r.Use(r.ui);
      gl.BindTexture(GL_TEXTURE_2D, r.TextureFor(c.texture));
    }
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<void*>(static_cast<std::size_t>(c.firstIndex) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
  }
  // A scissor left on would also cut later clears and blits.
  gl.Disable(GL_SCISSOR_TEST);
  gl.Disable(GL_BLEND);
  gl.BindVertexArray(0);
}

}  // namespace pr
