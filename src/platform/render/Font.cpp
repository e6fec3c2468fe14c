/*
 * Turns a TrueType file into one coverage atlas plus a code point table of glyph metrics, then
 * measures and lays out UTF-8 text from that table. Loading reads the file, packs a fixed set of
 * code point ranges into the smallest tried atlas that holds them, and keeps the file's bytes so
 * that smaller sizes and dropped atlas pixels can be baked again later. Metrics are stored in
 * baked pixels, and text methods multiply them by the requested height over the baked height.
 * Lookups are binary searches, so the table has to stay sorted, and laid-out glyphs carry their
 * index in it.
 */
#include "platform/render/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pr {
namespace {

constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kDefaultBakeHeight = 64;  // pixels; big titles stay sharp, small text filters down
constexpr int kAtlasWidth = 2048;  // at the largest size; smaller bakes take a fraction
constexpr int kAtlasHeight = 1024;

// Both ends are included, so a single character has first equal to last.
struct CodeRange {
  char32_t first, last;
};
// Basic Latin, Latin-1, Cyrillic, and the punctuation and currency signs texts use.
constexpr CodeRange kRanges[] = {{0x20, 0x7E}, {0xA0, 0xFF}, {0x400, 0x4FF}, {0x2010, 0x2027},
                                 {0x20AC, 0x20AC}, {0x20BD, 0x20BD}, {0x2116, 0x2116}, {0xFFFD, 0xFFFD}};

// Empty both when the file cannot be opened and when it holds nothing; Load reports either as
// unreadable.
std::vector<unsigned char> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A bad lead byte, a missing continuation byte or a sequence cut off by the end gives one U+FFFD
// and moves on by one byte, so decoding picks up again at the next valid start. E2 82 at the end
// of the text therefore gives two of them.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    // The lead byte's high bits tell how many bytes follow, and its low bits start the code point.
    // C3 A9 has one extra byte: cp starts as 3, then (3 << 6) | 0x29 makes 0xE9.
    if ((c >> 5) == 0x6) extra = 1, cp = c & 0x1F;
    else if ((c >> 4) == 0xE) extra = 2, cp = c & 0x0F;
    else if ((c >> 3) == 0x1E) extra = 3, cp = c & 0x07;
    // Checked before the loop below reads ahead: i + extra is the index of the sequence's last
    // byte. A stray continuation byte leaves extra at 0 and fails here too.
    bool ok = extra > 0 && i + extra < s.size();
    for (std::size_t k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Font names this struct as a friend, which lets it fill the private metrics. It has to stay
// outside the unnamed namespace to be the type that declaration means.
struct FontBaker {
  /// The smallest atlas worth trying at `height`: the glyphs' area goes with its square, and the
  /// default bake's atlas holds them at the default height with room to spare.
  static std::pair<int, int> FirstAtlasSize(float height) {
    int w = kAtlasWidth, h = kAtlasHeight;
    const float needed = static_cast<float>(w) * static_cast<float>(h) * (height * height) /
                         (kDefaultBakeHeight * kDefaultBakeHeight);
    // Halves the longer side, or the height when both are equal, while half the area would still
    // do. At height 16 a sixteenth of the area is needed, so 2048 × 1024 shrinks to 512 × 256.
    // Heights above the default start from the full size and rely on Bake to grow it.
    while (h > 64 && static_cast<float>(w) * static_cast<float>(h) / 2 >= needed) {
      if (w > h) w /= 2; else h /= 2;
    }
    return {w, h};
  }

  // Tries atlases of doubling area, the shorter side first (512 × 256, 512 × 512, 1024 × 512),
  // until one holds the glyphs or the width passes 8192. After a failure `why` holds the last
  // attempt's reason.
  static std::shared_ptr<Font> Bake(const std::vector<unsigned char>& data, float height, std::string* why) {
    stbtt_fontinfo info;
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
      if (why) *why = "not a TrueType font";
      return nullptr;
    }
    // Packed into the first atlas that holds them all.
    for (auto [w, h] = FirstAtlasSize(height); w <= 4 * kAtlasWidth; (w > h ? h : w) *= 2)
      if (auto font = BakeInto(info, height, w, h, why)) return font;
    return nullptr;
  }

  static std::shared_ptr<Font> BakeInto(const stbtt_fontinfo& info, float height, int atlasWidth, int atlasHeight,
                                        std::string* why) {
    const unsigned char* data = info.data;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(atlasWidth) * atlasHeight);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the padding of 1 keeps a texel between glyphs, so
    // filtering does not pick up a neighbour.
    if (!stbtt_PackBegin(&pack, coverage.data(), atlasWidth, atlasHeight, 0, 1, nullptr)) {
      if (why) *why = "cannot start packing the font";
      return nullptr;
    }
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    // One slot per code point with both ends counted: 0x20 to 0x7E takes 95. The packer writes
    // through pointers into these arrays, so they are sized before the ranges are built and must
    // outlive the packing.
    for (const CodeRange& r : kRanges) packed.emplace_back(r.last - r.first + 1);
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
      stbtt_pack_range range{};
      range.font_size = height;
      range.first_unicode_codepoint_in_range = static_cast<int>(kRanges[i].first);
      range.num_chars = static_cast<int>(packed[i].size());
      range.chardata_for_range = packed[i].data();
      ranges.push_back(range);
    }
    int packedAll = stbtt_PackFontRanges(&pack, data, 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);
    if (!packedAll) {
      if (why) *why = "the glyphs do not fit the atlas";
      return nullptr;
    }

    // The atlas ends a texel below the lowest glyph: rows of a power-of-two atlas the glyphs
    // never reached would be kept by the renderer for nothing.
    int usedRows = 1;
    for (const auto& range : packed)
      for (const stbtt_packedchar& pc : range) usedRows = std::max(usedRows, static_cast<int>(pc.y1) + 1);
    auto font = std::make_shared<Font>();
    // Noted before the height is trimmed: RemakeAtlasFrom has to pack into the original size to
    // get the same places.
    font->packedAtlasHeight_ = atlasHeight;
    atlasHeight = std::min(atlasHeight, usedRows);
    // Rows are stored top to bottom, so cutting the end of the buffer drops just the empty bottom
    // ones. The uvs below divide by the trimmed height: with 201 rows kept of 256, a glyph at row
    // 100 starts at 100 / 201.
    coverage.resize(static_cast<std::size_t>(atlasWidth) * static_cast<std::size_t>(atlasHeight));
    font->bakedHeight_ = height;
    float scale = stbtt_ScaleForPixelHeight(&info, height);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    font->ascent_ = static_cast<float>(ascent) * scale;
    // TrueType gives the descent as negative below the baseline; it is kept positive, so that
    // ascent plus descent is the baked height.
    font->descent_ = -static_cast<float>(descent) * scale;
    font->lineGap_ = static_cast<float>(gap) * scale;
    for (std::size_t i = 0; i < std::size(kRanges); ++i) {
      for (std::size_t k = 0; k < packed[i].size(); ++k) {
        char32_t cp = kRanges[i].first + static_cast<char32_t>(k);
        // Glyph index 0 is the font's "missing" box. Leaving such code points out of the table
        // lets Find fall back to '?'; the space is kept regardless.
        if (cp > 0x20 && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
        const stbtt_packedchar& pc = packed[i][k];
        Glyph g;
        g.codepoint = cp;
        g.offset = {pc.xoff, pc.yoff};
        g.size = {pc.xoff2 - pc.xoff, pc.yoff2 - pc.yoff};
        g.uv = {static_cast<float>(pc.x0) / atlasWidth, static_cast<float>(pc.y0) / atlasHeight,
                static_cast<float>(pc.x1 - pc.x0) / atlasWidth, static_cast<float>(pc.y1 - pc.y0) / atlasHeight};
        g.advance = pc.xadvance;
        font->glyphs_.push_back(g);
      }
    }
    // Find and Has search by halves and need this order. Indices handed out by Layout and used by
    // the outlined glyphs count on it staying unchanged afterwards.
    std::sort(font->glyphs_.begin(), font->glyphs_.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    font->atlas_ = Texture::Coverage(atlasWidth, atlasHeight, std::move(coverage));
    return font;
  }

  /// The atlas's pixels go once a renderer has them: the same file baked at the same size into
  /// the same atlas packs every glyph in the same place again, should they be wanted.
  static void RemakeAtlasFrom(const Font& font, std::shared_ptr<const std::vector<unsigned char>> data) {
    if (!font.atlas_ || !data) return;
    const float height = font.bakedHeight_;
    const int w = font.atlas_->width(), h = font.packedAtlasHeight_;
    // The callback owns a share of the file's bytes and copies the sizes, so it does not depend on
    // the font still existing. An empty result means the bake failed.
    font.atlas_->LetGoOnceUploaded([data = std::move(data), height, w, h] {
      stbtt_fontinfo info;
      if (!stbtt_InitFont(&info, data->data(), stbtt_GetFontOffsetForIndex(data->data(), 0))) return std::vector<std::uint8_t>{};
      std::shared_ptr<Font> again = BakeInto(info, height, w, h, nullptr);
      return again ? std::move(again->atlas_->mutablePixels()) : std::vector<std::uint8_t>{};
    });
  }
};

const std::shared_ptr<Font>& Font::Default() {
  static const std::shared_ptr<Font> font = [] {
    std::string why;
    auto f = Load(kDefaultFontFile, kDefaultBakeHeight, &why);
    if (!f) {
      std::fprintf(stderr, "pitchrun: cannot load the font %s (%s); texts will not show. "
                           "Install fonts-dejavu-core.\n", kDefaultFontFile, why.c_str());
      // The baked height stays 0, which makes LineHeight, Measure and Layout return early instead
      // of dividing by it.
      f = std::make_shared<Font>();
      f->atlas_ = Texture::White();
    }
    return f;
  }();
  return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, float bakePixelHeight, std::string* why) {
  std::vector<unsigned char> data = ReadFile(file);
  if (data.empty()) {
    if (why) *why = "cannot read " + file.string();
    return nullptr;
  }
  auto font = FontBaker::Bake(data, std::max(4.0f, bakePixelHeight), why);
  if (!font) return font;
  // Moved only after the bake, which reads these bytes. Only fonts made here hold the file, so one
  // returned by AtPixelHeight gives null when asked for another size.
  font->data_ = std::make_shared<const std::vector<unsigned char>>(std::move(data));
  FontBaker::RemakeAtlasFrom(*font, font->data_);
  return font;
}

// With a bake of 64, a request for 63.4 bakes at 63, while 63.5 rounds to 64 and gives null. Null
// also comes back when the bake failed, so callers need this font as their fallback.
std::shared_ptr<const Font> Font::AtPixelHeight(float pixelHeight) const {
  const int size = static_cast<int>(std::lround(pixelHeight));
  if (!data_ || size < 1 || static_cast<float>(size) >= bakedHeight_) return nullptr;
  auto found = sizes_.find(size);
  if (found == sizes_.end()) {
    // A window dragged through many sizes would bake one for each: the one used longest ago goes.
    if (sizes_.size() >= kKeptSizes)
      sizes_.erase(std::min_element(sizes_.begin(), sizes_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      }));
    std::shared_ptr<Font> baked = FontBaker::Bake(*data_, static_cast<float>(size), nullptr);
    if (baked) FontBaker::RemakeAtlasFrom(*baked, data_);
    found = sizes_.emplace(size, Size{std::move(baked), 0}).first;
  }
  found->second.lastUse = ++uses_;
  return found->second.font;
}

const Glyph* Font::Find(char32_t cp) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                             [](const Glyph& g, char32_t c) { return g.codepoint < c; });
  if (it != glyphs_.end() && it->codepoint == cp) return &*it;
  // Goes one level deep at most, since the second call asks for '?' itself.
  if (cp != U'?') return Find(U'?');
  return nullptr;
}

// Exact match without the '?' fallback, so it can be false where Find returns a glyph.
bool Font::Has(char32_t cp) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), cp,
                             [](const Glyph& g, char32_t c) { return g.codepoint < c; });
  return it != glyphs_.end() && it->codepoint == cp;
}

float Font::LineHeight(float pixelHeight) const {
  if (bakedHeight_ <= 0) return 0;
  return (ascent_ + descent_ + lineGap_) * pixelHeight / bakedHeight_;
}

// Empty text measures zero, not one line, while a trailing newline counts as a further line. With
// ascent 50, descent 14 and gap 6 baked at 64, two lines at 32 are 2 × 35 − 3 = 67 high.
Vec2 Font::Measure(std::string_view utf8, float pixelHeight) const {
  if (bakedHeight_ <= 0 || utf8.empty()) return {};
  float s = pixelHeight / bakedHeight_;
  float widest = 0, line = 0;
  int lines = 1;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      continue;
    }
    if (const Glyph* g = Find(cp)) line += g->advance * s;
  }
  widest = std::max(widest, line);
  // The last line needs no gap under it.
  float height = LineHeight(pixelHeight) * static_cast<float>(lines) - lineGap_ * s;
  return {widest, height};
}

std::vector<PlacedGlyph> Font::Layout(std::string_view utf8, float pixelHeight, int alignment) const {
  std::vector<PlacedGlyph> out;
  if (bakedHeight_ <= 0) return out;
  float s = pixelHeight / bakedHeight_;
  std::u32string text = DecodeUtf8(utf8);
  // Widths are summed in a pass of their own, because aligning any line needs the widest one.
  // Starting with one entry keeps the maximum and lineStart(0) valid for empty text.
  std::vector<float> widths{0};
  for (char32_t cp : text) {
    if (cp == U'\n') widths.push_back(0);
    else if (const Glyph* g = Find(cp)) widths.back() += g->advance * s;
  }
  float block = *std::max_element(widths.begin(), widths.end());
  std::size_t line = 0;
  auto lineStart = [&](std::size_t l) {
    float slack = block - widths[l];
    return alignment < 0 ? 0 : alignment == 0 ? slack * 0.5f : slack;
  };
  float penX = lineStart(0);
  float baseline = ascent_ * s;
  for (char32_t cp : text) {
    if (cp == U'\n') {
      ++line;
      penX = lineStart(line);
      baseline += LineHeight(pixelHeight);
      continue;
    }
    const Glyph* g = Find(cp);
    if (!g) continue;
    // Glyphs without a box, such as the space, place nothing but still move the pen.
    if (g->size.x > 0 && g->size.y > 0)
      out.push_back({{penX + g->offset.x * s, baseline + g->offset.y * s, g->size.x * s, g->size.y * s}, g->uv,
                     static_cast<std::uint32_t>(g - glyphs_.data())});
    penX += g->advance * s;
  }
  return out;
}

}  // namespace pr
