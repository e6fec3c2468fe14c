/*
 * Turns an image's rectangle, sprite and colour into textured quads in the draw list. Draw picks
 * the way by type, trimming the rectangle and its texture coordinates together where part is
 * shown, and hands bordered sprites to DrawSliced, which cuts both into a 3 × 3 grid.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"

namespace pr {

void Image::Draw(UiDrawList& list, const RectTransform& rect, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0) return;
  Rect r = rect.screenRect();
  const std::shared_ptr<Texture>& texture = sprite.texture ? sprite.texture : Texture::White();
  Rect uv = sprite.uv;
  switch (type) {
    case Type::Simple:
      if (preserveAspect && !sprite.empty()) {
        Vec2 px = sprite.PixelSize();
        // The smaller ratio fits both sides: a 100 × 50 sprite in 200 × 200 gets k = 2 and is
        // drawn 200 × 100, 50 below the top. The lower limit of 1 avoids dividing by zero.
        float k = std::min(r.width / std::max(px.x, 1.0f), r.height / std::max(px.y, 1.0f));
        Rect fit{r.x + (r.width - px.x * k) / 2, r.y + (r.height - px.y * k) / 2, px.x * k, px.y * k};
        r = fit;
      }
      list.AddImage(r, texture, c, uv);
      return;
    case Type::Sliced:
      // DrawSliced dereferences the texture unchecked, so an empty sprite has to end here as a
      // plain rectangle.
      if (sprite.empty()) {
        list.AddRect(r, c);
        return;
      }
      DrawSliced(list, r, rect.pixelScale(), c);
      return;
    case Type::Filled: {
      float f = Clamp01(fillAmount);
      if (f <= 0) return;
      if (fillMethod == FillMethod::Horizontal) {
        r.width *= f;
        uv.width *= f;
      } else {
        // Screen y runs down, so filling from the bottom moves the top edge: height 100 at 0.25
        // cuts 75 and keeps the lowest 25. The texture is cut by the same share, so the picture is
        // uncovered rather than squashed.
        float cut = r.height * (1 - f);
        r.y += cut;
        r.height -= cut;
        uv.y += uv.height * (1 - f);
        uv.height *= f;
      }
      list.AddImage(r, texture, c, uv);
      return;
    }
  }
}

void Image::DrawSliced(UiDrawList& list, const Rect& r, Vec2 pixelScale, Color c) const {
  const Texture& t = *sprite.texture;
  float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
  // Border widths on screen, shrunk together when the rectangle is smaller than both borders.
  float left = sprite.border.x * borderScale * pixelScale.x, right = sprite.border.z * borderScale * pixelScale.x;
  float top = sprite.border.y * borderScale * pixelScale.y, bottom = sprite.border.w * borderScale * pixelScale.y;
  // Borders of 30 and 10 in a width of 20 become 15 and 5. The second test avoids dividing by
  // zero.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > r.height && top + bottom > 0) {
    float k = r.height / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.right() - right, r.right()};
  const float ys[4] = {r.y, r.y + top, r.bottom() - bottom, r.bottom()};
  const Rect& uv = sprite.uv;
  // Texture cuts use the full border in texture pixels, even when the screen borders were shrunk:
  // 16 of 64 pixels is 0.25.
  const float us[4] = {uv.x, uv.x + sprite.border.x / tw, uv.right() - sprite.border.z / tw, uv.right()};
  const float vs[4] = {uv.y, uv.y + sprite.border.y / th, uv.bottom() - sprite.border.w / th, uv.bottom()};
  list.SetTexture(sprite.texture);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      // A side without a border, or a middle squeezed to nothing, leaves an empty cell.
      if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
      const Vec2 corners[4] = {{xs[col], ys[row]}, {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}};
      // Listed in the same corner order as the positions above, or the cell's picture would be
      // turned.
      const Vec2 uvs[4] = {{us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col + 1], vs[row + 1]}, {us[col], vs[row + 1]}};
      list.AddQuad(corners, uvs, c);
    }
}

}  // namespace pr
