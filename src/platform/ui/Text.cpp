#include "platform/ui/Text.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace pr {
namespace {

int Horizontal(TextAnchor a) { return static_cast<int>(a) % 3 - 1; }  // -1 left, 0 centre, 1 right
int Vertical(TextAnchor a) { return static_cast<int>(a) / 3 - 1; }    // -1 top, 0 middle, 1 bottom

}  // namespace

const Font& Text::UsedFont() const { return font ? *font : *Font::Default(); }

std::string Text::Wrapped(float pixelHeight, float maxWidth) const {
  const Font& f = UsedFont();
  if (!wrap || maxWidth <= 0 || f.Measure(text, pixelHeight).x <= maxWidth) return text;
  std::string out, line;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of(" \n", pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && f.Measure(candidate, pixelHeight).x > maxWidth) {
      out += line + "\n";
      line = word;
    } else {
      line = candidate;
    }
    if (end < text.size() && text[end] == '\n') {
      out += line + "\n";
      line.clear();
    }
    pos = end + 1;
  }
  return out + line;
}

const Text::Cache& Text::LaidOut(float pixelHeight, float width, int alignment) const {
  const Font* f = &UsedFont();
  if (cache_.text == text && cache_.pixelHeight == pixelHeight && cache_.width == width && cache_.alignment == alignment &&
      cache_.font == f)
    return cache_;
  // Laid out with the font baked at the size it is drawn, at that bake's own whole-pixel height.
  std::shared_ptr<const Font> face = f->AtPixelHeight(pixelHeight);
  const Font& used = face ? *face : *f;
  const float drawn = face ? face->bakedPixelHeight() : pixelHeight;
  std::string lines = Wrapped(drawn, width);
  cache_ = Cache{text, pixelHeight, width, alignment, f, face, used.Measure(lines, drawn), used.Layout(lines, drawn, alignment)};
  return cache_;
}

bool Text::Fits(float pixelHeight, Vec2 box) const {
  // Drawn at the whole-pixel size of its bake; a pixel's slack covers the bake's own rounding.
  const float drawn = std::round(pixelHeight);
  Vec2 block = UsedFont().Measure(Wrapped(drawn, box.x), drawn);
  return block.x <= box.x - 1 && block.y <= box.y;
}

float Text::DrawnPixelHeight(const RectTransform& rect) const {
  const float fitted = FittedPixelHeight(rect);
  if (groupScale <= 0) return fitted;
  return std::max(1.0f, std::min(fitted, std::floor(fontSize * rect.pixelScale().y * groupScale)));
}

float Text::FittedPixelHeight(const RectTransform& rect) const {
  const float base = fontSize * rect.pixelScale().y;
  const float wanted = base * std::max(1.0f, growth);
  const float least = base * 0.5f;
  const Vec2 box{rect.screenRect().width, rect.screenRect().height};
  const Font* f = &UsedFont();
  if (fitted_.text == text && fitted_.wanted == wanted && fitted_.least == least && fitted_.box == box &&
      fitted_.font == f && fitted_.wrap == wrap)
    return fitted_.pixelHeight;
  float size = wanted;
  if (!Fits(wanted, box)) {
    // The largest whole pixel size that fits, by halving the range; the least size if none does.
    float lo = std::floor(least), hi = std::floor(wanted);
    while (lo < hi) {
      const float mid = std::floor((lo + hi + 1) / 2);
      if (Fits(mid, box))
        lo = mid;
      else
        hi = mid - 1;
    }
    size = std::max(lo, 1.0f);
  }
  fitted_ = Fitted{text, wanted, least, box, f, wrap, size};
  return size;
}

Rect Text::DrawnBlock(const RectTransform& rect) const {
  const Rect& r = rect.screenRect();
  float pixelHeight = DrawnPixelHeight(rect);
  if (text.empty() || pixelHeight < 1) return {r.x, r.y, 0, 0};
  int h = Horizontal(alignment), v = Vertical(alignment);
  const Cache& laid = LaidOut(pixelHeight, r.width, h);
  // Whole pixels keep the letters crisp.
  return {std::round(r.x + (r.width - laid.block.x) * 0.5f * static_cast<float>(h + 1)),
          std::round(r.y + (r.height - laid.block.y) * 0.5f * static_cast<float>(v + 1)), laid.block.x, laid.block.y};
}

Vec2 Text::PreferredSize(float width) const {
  std::string lines = Wrapped(fontSize, width);
  return UsedFont().Measure(lines, fontSize);
}

void Text::Draw(UiDrawList& list, const RectTransform& rect, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (text.empty() || c.a <= 0) return;
  const Rect& r = rect.screenRect();
  float pixelHeight = DrawnPixelHeight(rect);
  if (pixelHeight < 1) return;
  const Cache& laid = LaidOut(pixelHeight, r.width, Horizontal(alignment));
  const Rect block = DrawnBlock(rect);
  Vec2 origin{block.x, block.y};
  list.SetTexture(laid.face ? laid.face->atlas() : UsedFont().atlas());
  auto emit = [&](Vec2 at, Color color) {
    for (const PlacedGlyph& g : laid.glyphs) {
      // On whole pixels, each texel of a glyph baked at this size covers one pixel.
      float x = std::round(at.x + g.rect.x), y = std::round(at.y + g.rect.y);
      const Vec2 corners[4] = {{x, y}, {x + g.rect.width, y}, {x + g.rect.width, y + g.rect.height}, {x, y + g.rect.height}};
      const Vec2 uvs[4] = {{g.uv.x, g.uv.y}, {g.uv.right(), g.uv.y}, {g.uv.right(), g.uv.bottom()}, {g.uv.x, g.uv.bottom()}};
      list.AddQuad(corners, uvs, color);
    }
  };
  if (outline && outlineWidth > 0) {
    float w = std::max(1.0f, outlineWidth * rect.pixelScale().y);
    Color oc = outlineColor;
    oc.a *= c.a;
    const Vec2 kDirections[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    for (Vec2 d : kDirections) emit(origin + d * w, oc);
  }
  emit(origin, c);
}

}  // namespace pr
