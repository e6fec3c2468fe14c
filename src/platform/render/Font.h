#pragma once
// A TrueType font baked into one atlas texture (Latin and Cyrillic), with glyph metrics and text
// measuring. Shared by 3D texts and the interface. Sizes in pixels: `pixelHeight` is the font
// size (ascent minus descent), and every metric scales with it from the baked size.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"

namespace pr {

/// Unicode code points of UTF-8 text; invalid bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

struct Glyph {
  char32_t codepoint = 0;
  /// From the pen position on the baseline to the glyph box's top-left corner, baked pixels
  /// (y down: a letter above the baseline has a negative offset.y).
  Vec2 offset;
  /// Glyph box, baked pixels.
  Vec2 size;
  /// Where the glyph sits in the atlas, 0 … 1.
  Rect uv;
  /// Pen advance, baked pixels.
  float advance = 0;
};

/// One glyph of laid-out text, in pixels relative to the layout origin (top-left of the block).
struct PlacedGlyph {
  Rect rect;
  Rect uv;
  /// Which of the font's glyphs (Font::glyphIndex).
  std::uint32_t glyph = 0;
};

/// A font's glyphs baked again into an atlas of their own, each twice: as it is, and widened by an
/// outline `reach` texels on every side. Outlined text then draws its outline and its letters in
/// one pass each from one texture, instead of the letters nine times over.
struct OutlinedGlyphs {
  int reach = 0;
  std::shared_ptr<Texture> atlas;
  /// uv of each glyph as it is, and of its outline (reach texels larger on every side), indexed
  /// like the font's glyphs.
  std::vector<Rect> fill, outline;
};

class Font {
 public:
  /// DejaVu Sans, baked once on first use. Never null: without the font file an empty font
  /// (every text measures zero) is returned, with one line on stderr.
  static const std::shared_ptr<Font>& Default();
  /// Bakes a TrueType file at `bakePixelHeight`; null with `why` when it cannot.
  static std::shared_ptr<Font> Load(const std::filesystem::path& file, float bakePixelHeight,
                                    std::string* why = nullptr);

  /// The font baked at `pixelHeight` rounded to whole pixels, for text drawn at that size: its
  /// glyphs then meet the screen texel for pixel, sharp, instead of being filtered down from a
  /// larger bake. Baked on first use; the kKeptSizes used last are kept, and a text holding one
  /// keeps it alive. Null where this font itself serves: at or above its own bake's size, and
  /// for a font without its file's data.
  std::shared_ptr<const Font> AtPixelHeight(float pixelHeight) const;
  // The match alone draws texts at 16 sizes below the default bake: room for them and a few more.
  static constexpr std::size_t kKeptSizes = 24;

  /// The glyph for a code point: '?' for one the font lacks, null only in an empty font.
  const Glyph* Find(char32_t codepoint) const;
  bool Has(char32_t codepoint) const;
  float bakedPixelHeight() const { return bakedHeight_; }
  /// Baseline to top of the tallest letters, and to the bottom of descenders (positive), baked px.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  /// Distance between baselines at `pixelHeight`.
  float LineHeight(float pixelHeight) const;
  /// Width of the widest line and height of all lines of UTF-8 text at `pixelHeight`.
  Vec2 Measure(std::string_view utf8, float pixelHeight) const;
  /// Glyph rectangles for text at `pixelHeight`, lines aligned within the block's width
  /// (alignment −1 left, 0 centre, 1 right), top of the first line at y = 0.
  std::vector<PlacedGlyph> Layout(std::string_view utf8, float pixelHeight, int alignment = -1) const;
  /// Coverage in alpha, white in colour.
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  /// The glyphs with an outline of `reach` atlas texels (1 … kMaxOutlineReach), made on first use
  /// and kept; null for an empty font.
  const OutlinedGlyphs* Outlined(int reach) const;
  static constexpr int kMaxOutlineReach = 16;
  std::size_t glyphCount() const { return glyphs_.size(); }

  Font() = default;

 private:
  friend struct FontBaker;
  std::vector<Glyph> glyphs_;  // sorted by code point
  std::shared_ptr<Texture> atlas_;
  float bakedHeight_ = 0;
  int packedAtlasHeight_ = 0;  // the atlas's height when packed, before the rows left empty went
  float ascent_ = 0;
  float descent_ = 0;
  float lineGap_ = 0;
  std::shared_ptr<const std::vector<unsigned char>> data_;  // the TrueType file, to bake other sizes
  struct Size {
    std::shared_ptr<const Font> font;  // null: its bake failed, and is not tried again
    unsigned long long lastUse = 0;
  };
  mutable std::map<int, Size> sizes_;
  mutable std::map<int, std::unique_ptr<OutlinedGlyphs>> outlined_;
  mutable unsigned long long uses_ = 0;
};

}  // namespace pr
