/*
 * Measures a text block with its font, lays a thin box around the object's origin by alignment and
 * anchor, and carries that box into the world. WorldBounds calls LocalBounds, which calls Size;
 * Size is const but keeps its last result in measured_.
 */
#include "platform/render/Text3D.h"

#include <cstring>

#include "platform/render/BoundsMath.h"

namespace pr {

const Font& Text3D::UsedFont() const { return font ? *font : *Font::Default(); }

namespace {
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

Vec2 Text3D::Size() const {
  const Font& f = UsedFont();
  Measured& m = measured_;
  // Comparing bits lets a NaN size match itself; the text, the longest comparison, comes last.
  if (m.valid && m.used == &f && m.font == font && SameBits(m.characterSize, characterSize) && m.text == text)
    return m.size;
  float lineHeight = f.LineHeight(f.bakedPixelHeight());
  Vec2 size;
  if (lineHeight > 0) size = f.Measure(text, f.bakedPixelHeight()) * (characterSize / lineHeight);
  m = {text, characterSize, font, &f, size, true};
  return size;
}

bool Text3D::LocalBounds(Bounds& out) const {
  Vec2 size = Size();
  if (size.x <= 0 || size.y <= 0) {
    out = EmptyBounds();
    return true;
  }
  float left = alignment == TextAlign::Left ? 0 : alignment == TextAlign::Center ? -size.x / 2 : -size.x;
  // Here y points up: a centred, middle block 4 wide and 2 high has left -2 and top 1, reaching
  // down to -1.
  float top = anchor == TextAnchor::Top ? 0 : anchor == TextAnchor::Middle ? size.y / 2 : size.y;
  out = {{left, top - size.y, -0.01f}, {left + size.x, top, 0.01f}};
  return true;
}

Bounds Text3D::WorldBounds() const {
  Bounds local;
  LocalBounds(local);
  if (IsEmpty(local)) return local;
  return TransformBounds(transform().LocalToWorld(), local);
}

}  // namespace pr
