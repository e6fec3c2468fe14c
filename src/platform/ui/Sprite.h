#pragma once
// A region of a texture that images draw, with an optional border that sliced images keep at its
// size while the middle stretches (rounded panels, frames). Procedural sprites are made in code.
#include <memory>

#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace pr {

struct Sprite {
  /// Null: the image is a plain rectangle of its colour.
  std::shared_ptr<Texture> texture;
  /// The region, in texture coordinates 0 … 1.
  Rect uv{0, 0, 1, 1};
  /// Texture pixels kept unstretched on each side: left, top, right, bottom.
  Vec4 border;

  /// A whole texture, or a part of it picked in texture pixels.
  static Sprite Of(std::shared_ptr<Texture> texture);
  static Sprite Region(std::shared_ptr<Texture> texture, Rect pixels);
  /// Size of the region in texture pixels.
  Vec2 PixelSize() const;
  bool empty() const { return !texture; }
};

/// Sprites drawn in code, white (tint them with the image's colour), made once.
class Sprites {
 public:
  /// A rounded rectangle whose corners keep `radius` pixels when sliced.
  static const Sprite& RoundedRect();
  /// A filled disc with a soft edge.
  static const Sprite& Circle();
  /// A ring (the joystick's pad).
  static const Sprite& Ring();
  /// A five-pointed star, and its outline (an empty star place).
  static const Sprite& Star();
  static const Sprite& StarOutline();
  /// Top white to bottom transparent (shading, fades).
  static const Sprite& VerticalFade();
  /// Corner radius of RoundedRect, texture pixels.
  static constexpr int kCornerRadius = 16;
};

}  // namespace pr
