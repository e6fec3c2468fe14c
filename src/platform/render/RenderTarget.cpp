#include "platform/render/RenderTarget.h"

#include <atomic>

#include "platform/render/Renderer.h"

namespace pr {

RenderTarget::RenderTarget(PixelSize size) : size_{std::max(1, size.width), std::max(1, size.height)} {
  static std::atomic<std::uint64_t> next{1};
  id_ = next++;
}

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height) {
  return std::make_shared<RenderTarget>(PixelSize{width, height});
}

std::shared_ptr<Texture> RenderTarget::ReadPixels() const {
  if (Renderer* renderer = Renderer::Current()) return renderer->ReadTarget(*this);
  return Texture::Create(size_.width, size_.height);
}

}  // namespace pr
