// Outlines baked into a font's glyphs: each glyph's coverage widened by the outline's reach
// (the largest coverage within that many texels), packed with the glyph itself into one atlas.
#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace pr {
namespace {

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

/// A glyph's box in the atlas, texels.
Box BoxOf(const Rect& uv, int atlasWidth, int atlasHeight) {
  const int x0 = static_cast<int>(std::lround(uv.x * static_cast<float>(atlasWidth)));
  const int y0 = static_cast<int>(std::lround(uv.y * static_cast<float>(atlasHeight)));
  const int x1 = static_cast<int>(std::lround(uv.right() * static_cast<float>(atlasWidth)));
  const int y1 = static_cast<int>(std::lround(uv.bottom() * static_cast<float>(atlasHeight)));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

/// The glyph's coverage grown by `reach` texels on every side: the largest coverage within a
/// square of that reach, then the square's corners rounded off by a second, smaller square
/// and a cross, so the outline's corners look like the round pen the letters were drawn with.
std::vector<std::uint8_t> Widened(const std::vector<std::uint8_t>& glyph, int w, int h, int reach) {
  const int ow = w + 2 * reach, oh = h + 2 * reach;
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(ow) * oh, 0);
  for (int y = 0; y < h; ++y)
    std::copy_n(&glyph[static_cast<std::size_t>(y) * w], w, &padded[static_cast<std::size_t>(y + reach) * ow + reach]);
  // Separable maximum over a (2 rx + 1) × (2 ry + 1) box.
  auto box = [&](int rx, int ry) {
    std::vector<std::uint8_t> rows(padded.size(), 0), out(padded.size(), 0);
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        std::uint8_t m = 0;
        for (int k = std::max(0, x - rx); k <= std::min(ow - 1, x + rx); ++k) m = std::max(m, padded[static_cast<std::size_t>(y) * ow + k]);
        rows[static_cast<std::size_t>(y) * ow + x] = m;
      }
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        std::uint8_t m = 0;
        for (int k = std::max(0, y - ry); k <= std::min(oh - 1, y + ry); ++k) m = std::max(m, rows[static_cast<std::size_t>(k) * ow + x]);
        out[static_cast<std::size_t>(y) * ow + x] = m;
      }
    return out;
  };
  const int diagonal = std::max(1, static_cast<int>(std::lround(static_cast<float>(reach) * 0.7071f)));
  std::vector<std::uint8_t> square = box(diagonal, diagonal), across = box(reach, 0), down = box(0, reach);
  for (std::size_t i = 0; i < square.size(); ++i) square[i] = std::max({square[i], across[i], down[i]});
  return square;
}

}  // namespace

const OutlinedGlyphs* Font::Outlined(int reach) const {
  if (!atlas_ || glyphs_.empty()) return nullptr;
  reach = std::clamp(reach, 1, kMaxOutlineReach);
  if (auto found = outlined_.find(reach); found != outlined_.end()) return found->second.get();

  const int aw = atlas_->width(), ah = atlas_->height();
  const std::vector<std::uint8_t>& source = atlas_->pixels();
  const std::size_t n = glyphs_.size();
  std::vector<Box> boxes(n);
  std::vector<std::vector<std::uint8_t>> fills(n), outlines(n);
  std::vector<stbrp_rect> rects(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    Box b = BoxOf(glyphs_[i].uv, aw, ah);
    if (b.x + b.w > aw || b.y + b.h > ah || !atlas_->coverage() || source.size() < static_cast<std::size_t>(aw) * ah) b = {};
    boxes[i] = b;
    fills[i].resize(static_cast<std::size_t>(b.w) * b.h);
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x)
        fills[i][static_cast<std::size_t>(y) * b.w + x] = source[static_cast<std::size_t>(b.y + y) * aw + b.x + x];
    outlines[i] = Widened(fills[i], b.w, b.h, reach);
    // One texel of space round each, so filtering never reaches a neighbour.
    rects[2 * i] = {static_cast<int>(2 * i), b.w + 2, b.h + 2, 0, 0, 0};
    rects[2 * i + 1] = {static_cast<int>(2 * i + 1), b.w + 2 * reach + 2, b.h + 2 * reach + 2, 0, 0, 0};
  }
  // As wide as the font's own atlas and no taller than the glyphs need (a little spare for the
  // packing), grown a quarter at a time till they fit: every texel is kept twice (here and by
  // the renderer), so no power-of-two slack.
  std::size_t area = 0;
  for (const stbrp_rect& r : rects) area += static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h);
  const int w = aw;
  int h = std::max(16, static_cast<int>(static_cast<double>(area) * 1.1 / w));
  for (;;) {
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context pack;
    stbrp_init_target(&pack, w, h, nodes.data(), w);
    for (stbrp_rect& r : rects) r.was_packed = 0;
    if (stbrp_pack_rects(&pack, rects.data(), static_cast<int>(rects.size()))) break;
    if (h > 8 * 2048) return outlined_.emplace(reach, nullptr).first->second.get();
    h += std::max(16, h / 4);
  }
  auto made = std::make_unique<OutlinedGlyphs>();
  made->reach = reach;
  made->fill.resize(n);
  made->outline.resize(n);
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h, 0);
  for (const stbrp_rect& r : rects) {
    const std::size_t i = static_cast<std::size_t>(r.id) / 2;
    const bool outline = r.id % 2 == 1;
    const std::vector<std::uint8_t>& image = outline ? outlines[i] : fills[i];
    const int iw = r.w - 2, ih = r.h - 2;
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x)
        alpha[static_cast<std::size_t>(r.y + 1 + y) * w + r.x + 1 + x] = image[static_cast<std::size_t>(y) * iw + x];
    const Rect uv{static_cast<float>(r.x + 1) / static_cast<float>(w), static_cast<float>(r.y + 1) / static_cast<float>(h),
                  static_cast<float>(iw) / static_cast<float>(w), static_cast<float>(ih) / static_cast<float>(h)};
    (outline ? made->outline : made->fill)[i] = uv;
  }
  made->atlas = Texture::Coverage(w, h, std::move(alpha));
  atlas_->Trim();
  return outlined_.emplace(reach, std::move(made)).first->second.get();
}

}  // namespace pr
