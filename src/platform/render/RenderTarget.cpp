#include "platform/render/RenderTarget.h"

#include <algorithm>
#include <atomic>

#include "platform/render/Renderer.h"

namespace pr {

// Larger than any texture a driver will make, and more memory than a picture needs.
constexpr int kMaxSide = 8192;

RenderTarget::RenderTarget(PixelSize size)
    : size_{std::clamp(size.width, 1, kMaxSide), std::clamp(size.height, 1, kMaxSide)} {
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
