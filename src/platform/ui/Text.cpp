#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/RectTransform.h"

namespace pr {
namespace {

int Horizontal(TextAnchor a) { return static_cast<int>(a) % 3 - 1; }  // -1 left, 0 centre, 1 right
int Vertical(TextAnchor a) { return static_cast<int>(a) / 3 - 1; }    // -1 top, 0 middle, 1 bottom

}  // namespace

const Font& Text::UsedFont() const { return font ? *font : *Font::Default(); }

namespace {

/// Breaks one paragraph at single spaces, as many words to a line as fit.
void WrapWords(const Font& f, float pixelHeight, float maxWidth, std::string_view paragraph, std::string& out, std::string& line) {
  std::size_t pos = 0;
  while (pos <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', pos);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string word(paragraph.substr(pos, end - pos));
    std::string candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && f.Measure(candidate, pixelHeight).x > maxWidth) {
      out += line + "\n";
      line = word;
    } else {
      line = std::move(candidate);
    }
    pos = end + 1;
  }
}

/// A paragraph whose parts stand apart by runs of spaces ("Arrows: choose     Enter: press")
/// breaks between the parts first, so a part stays whole on its line where it fits.
void WrapParagraph(const Font& f, float pixelHeight, float maxWidth, std::string_view paragraph, std::string& out) {
  std::string line;
  std::size_t pos = 0;
  std::string gap;  // the run of spaces before the next part
  while (pos <= paragraph.size()) {
    std::size_t end = paragraph.find("  ", pos);
    if (end == std::string_view::npos) end = paragraph.size();
    const std::string_view part = paragraph.substr(pos, end - pos);
    const std::string candidate = line.empty() ? std::string(part) : line + gap + std::string(part);
    if (f.Measure(candidate, pixelHeight).x <= maxWidth) {
      line = candidate;
    } else if (f.Measure(std::string(part), pixelHeight).x <= maxWidth && !line.empty()) {
      out += line + "\n";
      line = std::string(part);
    } else {
      if (!line.empty()) out += line + "\n";
      line.clear();
      WrapWords(f, pixelHeight, maxWidth, part, out, line);
    }
    if (end == paragraph.size()) break;
    const std::size_t next = paragraph.find_first_not_of(' ', end);
    gap = std::string(paragraph.substr(end, (next == std::string_view::npos ? paragraph.size() : next) - end));
    pos = next == std::string_view::npos ? paragraph.size() : next;
  }
  out += line;
}

}  // namespace

std::string Text::Wrapped(float pixelHeight, float maxWidth) const {
  const Font& f = UsedFont();
  if (!wrap || maxWidth <= 0 || f.Measure(text, pixelHeight).x <= maxWidth) return text;
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find('\n', pos);
    WrapParagraph(f, pixelHeight, maxWidth, std::string_view(text).substr(pos, end == std::string::npos ? std::string::npos : end - pos), out);
    if (end == std::string::npos) break;
    out += "\n";
    pos = end + 1;
  }
  return out;
}

const Text::Cache& Text::LaidOut(float pixelHeight, float width, int alignment) const {
  const Font* f = &UsedFont();
  if (cache_.text == text && cache_.pixelHeight == pixelHeight && cache_.width == width && cache_.alignment == alignment &&
      cache_.font == f)
    return cache_;
  // Laid out with the font baked at the size it is drawn, at that bake's own whole-pixel height.
  std::shared_ptr<const Font> face = FaceAt(*f, pixelHeight);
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

std::shared_ptr<const Font> Text::FaceAt(const Font& font, float pixelHeight) const {
  // The held bake serves even after the font's own list of sizes let it go (more sizes in use
  // than it keeps), so a prepared text never bakes again when it first shows.
  if (cache_.font == &font && cache_.face && std::lround(cache_.face->bakedPixelHeight()) == std::lround(pixelHeight))
    return cache_.face;
  return font.AtPixelHeight(pixelHeight);
}

std::shared_ptr<Texture> Text::Prepare(float pixelHeight, float pixelScale) {
  const Font& f = UsedFont();
  if (pixelHeight < 1) return nullptr;
  std::shared_ptr<const Font> face = FaceAt(f, pixelHeight);
  if (cache_.font != &f || cache_.face != face) {
    cache_ = Cache{};
    cache_.font = &f;
    cache_.face = face;
  }
  const Font& used = face ? *face : f;
  if (outline && outlineWidth > 0) {
    const float texel = face ? 1 : pixelHeight / std::max(1.0f, used.bakedPixelHeight());
    const float width = std::max(1.0f, outlineWidth * pixelScale);
    if (const OutlinedGlyphs* o = used.Outlined(static_cast<int>(std::lround(std::max(1.0f, width / texel))))) return o->atlas;
  }
  return used.atlas();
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
  const Font& used = laid.face ? *laid.face : UsedFont();
  // `grow` pixels more on every side; uv from `uvs` when given, else the glyph's own.
  auto emit = [&](Color color, float grow, const std::vector<Rect>* uvs) {
    for (const PlacedGlyph& g : laid.glyphs) {
      // On whole pixels, each texel of a glyph baked at this size covers one pixel.
      float x = std::round(origin.x + g.rect.x) - grow, y = std::round(origin.y + g.rect.y) - grow;
      const float w = g.rect.width + 2 * grow, h = g.rect.height + 2 * grow;
      const Rect& uv = uvs && g.glyph < uvs->size() ? (*uvs)[g.glyph] : g.uv;
      const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
      const Vec2 uvCorners[4] = {{uv.x, uv.y}, {uv.right(), uv.y}, {uv.right(), uv.bottom()}, {uv.x, uv.bottom()}};
      list.AddQuad(corners, uvCorners, color);
    }
  };
  const OutlinedGlyphs* outlined = nullptr;
  float texel = 1;  // window pixels per atlas texel
  if (outline && outlineWidth > 0) {
    texel = laid.face ? 1 : pixelHeight / std::max(1.0f, used.bakedPixelHeight());
    const float width = std::max(1.0f, outlineWidth * rect.pixelScale().y);
    outlined = used.Outlined(static_cast<int>(std::lround(std::max(1.0f, width / texel))));
  }
  if (!outlined) {
    list.SetTexture(used.atlas());
    emit(c, 0, nullptr);
    return;
  }
  // The outline baked round each glyph, then the letters, both from the outlined atlas.
  Color oc = outlineColor;
  oc.a *= c.a;
  list.SetTexture(outlined->atlas);
  emit(oc, static_cast<float>(outlined->reach) * texel, &outlined->outline);
  emit(c, 0, &outlined->fill);
}

}  // namespace pr
