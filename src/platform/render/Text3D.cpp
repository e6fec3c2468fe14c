#include "platform/render/Text3D.h"

#include "platform/render/BoundsMath.h"

namespace pr {

const Font& Text3D::UsedFont() const { return font ? *font : *Font::Default(); }

Vec2 Text3D::Size() const {
  const Font& f = UsedFont();
  float lineHeight = f.LineHeight(f.bakedPixelHeight());
  if (lineHeight <= 0) return {};
  Vec2 px = f.Measure(text, f.bakedPixelHeight());
  return px * (characterSize / lineHeight);
}

Bounds Text3D::WorldBounds() const {
  Vec2 size = Size();
  if (size.x <= 0 || size.y <= 0) return EmptyBounds();
  float left = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -size.x / 2 : -size.x;
  float top = anchor == TextAnchor::Top ? 0 : anchor == TextAnchor::Middle ? size.y / 2 : size.y;
  Bounds local{{left, top - size.y, -0.01f}, {left + size.x, top, 0.01f}};
  return TransformBounds(transform().LocalToWorld(), local);
}

}  // namespace pr
