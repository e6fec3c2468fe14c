#pragma once
// An off-screen picture a camera renders into (Camera::targetTexture), read back as a Texture.
#include <memory>

#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace pr {

class RenderTarget {
 public:
  /// Each side is kept within 1 … 8192 pixels.
  static std::shared_ptr<RenderTarget> Create(int width, int height);
  explicit RenderTarget(PixelSize size);

  int width() const { return size_.width; }
  int height() const { return size_.height; }
  PixelSize size() const { return size_; }

  /// The target's pixels as last rendered (whole rectangle, top row first), through the current
  /// engine's renderer. Without a renderer, or before any render, a transparent black picture.
  std::shared_ptr<Texture> ReadPixels() const;

  std::uint64_t id() const { return id_; }

 private:
  PixelSize size_;
  std::uint64_t id_ = 0;
};

}  // namespace pr
