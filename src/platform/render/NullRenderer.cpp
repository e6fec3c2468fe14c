/*
 * Stands in for a drawing renderer: it counts one draw call per visible drawable, ignores UI lists
 * and answers pixel reads with new textures of the matching size.
 */
#include "platform/render/NullRenderer.h"

#include "platform/render/Camera.h"

namespace pr {

void NullRenderer::DrawView(const View& view, const std::vector<Drawable*>& visible) {
  stats_.drawCalls += static_cast<int>(visible.size());
  (void)view;
}

void NullRenderer::DrawUi(const UiDrawList&) {}

std::shared_ptr<Texture> NullRenderer::CaptureScreen() { return Texture::Create(screen_.width, screen_.height); }

std::shared_ptr<Texture> NullRenderer::ReadTarget(const RenderTarget& target) {
  return Texture::Create(target.width(), target.height());
}

}  // namespace pr
