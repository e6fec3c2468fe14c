/*
 * Makes sprites from textures, and draws a few basic shapes in code. WhiteShape asks a function
 * for the coverage at each pixel and stores it as alpha over plain white. Most shapes give a
 * signed distance to their outline, negative inside, which Edge turns into a soft border one pixel
 * wide. Each shape is drawn at its first use and kept in a function's static, so later calls
 * return a reference to the same sprite.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pr {
namespace {

/// A white texture whose alpha is `coverage(x, y)` for pixel centres in 0 … size.
template <class F>
std::shared_ptr<Texture> WhiteShape(int width, int height, F coverage) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Clamped before the conversion to a byte, so a coverage function may run past 0 or 1.
      float a = Clamp01(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      std::size_t i = static_cast<std::size_t>((y * width + x) * 4);
      rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
      rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255));
    }
  return Texture::Create(width, height, std::move(rgba));
}

/// Antialiased edge: 1 inside, 0 outside, a pixel-wide ramp at `distance` 0.
float Edge(float signedDistance) { return Clamp01(0.5f - signedDistance); }

}  // namespace

Sprite Sprite::Of(std::shared_ptr<Texture> texture) {
  Sprite s;
  s.texture = std::move(texture);
  return s;
}

Sprite Sprite::Region(std::shared_ptr<Texture> texture, Rect pixels) {
  Sprite s;
  float w = texture ? static_cast<float>(texture->width()) : 1, h = texture ? static_cast<float>(texture->height()) : 1;
  // The region in fractions of the texture: 32 pixels of a 128-pixel width become 0.25. Without a
  // texture the divisor is 1. The sizes are read before the texture is moved away below.
  s.uv = {pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
  s.texture = std::move(texture);
  return s;
}

Vec2 Sprite::PixelSize() const {
  if (!texture) return {};
  return {uv.width * static_cast<float>(texture->width()), uv.height * static_cast<float>(texture->height())};
}

const Sprite& Sprites::RoundedRect() {
  static const Sprite sprite = [] {
    // Two corners and a middle two pixels wide, so half - r is 1.
    const int size = 2 * kCornerRadius + 2;
    const float r = static_cast<float>(kCornerRadius), half = static_cast<float>(size) / 2;
    Sprite s = Sprite::Of(WhiteShape(size, size, [&](float x, float y) {
      // Distance to a rounded box with the corner circles centred `r` in from each side.
      float dx = std::max(std::fabs(x - half) - (half - r), 0.0f), dy = std::max(std::fabs(y - half) - (half - r), 0.0f);
      // Beside the straight edges one of dx and dy is 0, so the distance is measured straight to
      // that side; in the corners both count and the outline is a circle of radius r.
      return Edge(std::sqrt(dx * dx + dy * dy) - r);
    }));
    // Borders as wide as the corner radius keep the whole curve inside the corner pieces.
    s.border = {r, r, r, r};
    return s;
  }();
  return sprite;
}

const Sprite& Sprites::Circle() {
  static const Sprite sprite = Sprite::Of(WhiteShape(128, 128, [](float x, float y) {
    // A radius of 63 in a half-width of 64 leaves room for the soft edge before the texture ends.
    return Edge(std::hypot(x - 64, y - 64) - 63);
  }));
  return sprite;
}

const Sprite& Sprites::Ring() {
  static const Sprite sprite = Sprite::Of(WhiteShape(128, 128, [](float x, float y) {
    float d = std::hypot(x - 64, y - 64);
    // The smaller of two coverages is their overlap: inside radius 63 and outside 55, a band 8
    // pixels wide.
    return std::min(Edge(d - 63), Edge(55 - d));
  }));
  return sprite;
}

namespace {

// Signed distance, in pixels, from (x, y) to a five-pointed star round (64, 64), negative inside.
float StarDistance(float x, float y) {
  constexpr float kOuter = 62, kInner = 25;
  std::array<Vec2, 10> corners;
  for (int k = 0; k < 10; ++k) {
    // Starts at the top and steps by 36 degrees, outer and inner corners in turn. The sine is
    // subtracted because y runs down. The added 4 balances the margins: the top point reaches 62
    // up but the lower ones only about 50 down, so the star spans about 6 to 118.
    const float a = kPi / 2 + static_cast<float>(k) * kPi / 5;
    const float r = k % 2 ? kInner : kOuter;
    corners[static_cast<std::size_t>(k)] = {64 + r * std::cos(a), 64 - r * std::sin(a) + 4};
  }
  float nearest = 1e9f;
  bool inside = false;
  for (std::size_t k = 0, j = corners.size() - 1; k < corners.size(); j = k++) {
    const Vec2 a = corners[j], b = corners[k];
    // Each edge crossed by a ray to the right flips the answer, so an odd count means inside. The
    // first test passes only when the ends lie on different sides of y, so b.y - a.y is not zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    const Vec2 ab{b.x - a.x, b.y - a.y};
    // The nearest place on the edge, as a fraction of its length; clamping keeps it between the
    // two corners.
    const float t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    nearest = std::min(nearest, std::hypot(x - (a.x + t * ab.x), y - (a.y + t * ab.y)));
  }
  return inside ? -nearest : nearest;
}

}  // namespace

const Sprite& Sprites::Star() {
  static const Sprite sprite = Sprite::Of(WhiteShape(128, 128, [](float x, float y) { return Edge(StarDistance(x, y)); }));
  return sprite;
}

const Sprite& Sprites::StarOutline() {
  static const Sprite sprite = Sprite::Of(WhiteShape(128, 128, [](float x, float y) {
    const float d = StarDistance(x, y);
    // A band reaching from the outline to 7 pixels inside it: at d = -3.5 both parts are 1, at d =
    // -10 the second is 0.
    return std::min(Edge(d), Edge(-7 - d));
  }));
  return sprite;
}

const Sprite& Sprites::VerticalFade() {
  // Pixel centres run from 0.5 to 63.5, so alpha falls from about 0.99 in the top row to 0.01 in
  // the bottom one.
  static const Sprite sprite = Sprite::Of(WhiteShape(4, 64, [](float, float y) { return 1.0f - y / 64.0f; }));
  return sprite;
}

}  // namespace pr
