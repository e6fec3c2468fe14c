// UTF-8 decoding, the baked DejaVu font and text measuring.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Font.h"

namespace pr {
namespace {

// Covers sequences of one to four bytes, then broken input. Each undecodable byte becomes one
// U+FFFD and decoding resumes at the next byte: in the last case the two bytes of an unfinished
// sequence give two replacements, and the x after them survives.
TEST(DecodeUtf8, ReadsEachEncodingLengthAndReplacesBrokenBytes) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"Play", U"Play"},
      {"Игра", U"Игра"},
      {"5 €", U"5 €"},
      {"\xF0\x9F\x8F\x86", U"\U0001F3C6"},
      {"a\xFFz", U"a\uFFFDz"},        // a byte that starts nothing
      {"a\xD0", U"a\uFFFD"},          // cut off at the end
      {"\xE2\x82x", U"\uFFFD\uFFFDx"},  // continuation missing
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
}

TEST(Font, DefaultFontHasLatinAndCyrillicGlyphs) {
  const Font& font = *Font::Default();
  // Stops here when no font was loaded, because the glyph checks below would then fail without
  // saying why.
  ASSERT_GT(font.bakedPixelHeight(), 0) << "DejaVu Sans missing: install fonts-dejavu-core";
  for (char32_t c : std::u32string(U"AZaz09Ёё АЯая!?$€₽")) EXPECT_TRUE(font.Has(c)) << static_cast<unsigned>(c);
  EXPECT_FALSE(font.Has(U'\u4E2D'));
  // Has tells whether the font really contains the glyph, while Find answers with the question
  // mark's glyph for one it lacks, so a caller can still draw something.
  const Glyph* fallback = font.Find(U'\u4E2D');
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->codepoint, U'?');
  ASSERT_NE(font.atlas(), nullptr);
  EXPECT_GT(font.atlas()->width(), 0);
}

TEST(Font, MeasuresScaleWithSizeAndLines) {
  const Font& font = *Font::Default();
  Vec2 one = font.Measure("Привет", 20);
  Vec2 twice = font.Measure("Привет", 40);
  EXPECT_GT(one.x, 0);
  EXPECT_NEAR(twice.x, one.x * 2, 0.01f);
  EXPECT_NEAR(twice.y, one.y * 2, 0.01f);
  // The second line is narrower, so it adds one line height to the block and nothing to its width.
  Vec2 twoLines = font.Measure("Привет\nмир", 20);
  EXPECT_NEAR(twoLines.x, one.x, 0.01f) << "the wider line sets the width";
  EXPECT_NEAR(twoLines.y, one.y + font.LineHeight(20), 0.01f);
  EXPECT_EQ(font.Measure("", 20).x, 0);
}

TEST(Font, SmallerSizesAreBakedAtTheirOwnWholePixelHeight) {
  const Font& font = *Font::Default();
  ASSERT_GT(font.bakedPixelHeight(), 0);
  // Fractions round to the nearest whole height: 4.2 is baked at 4, 11.6 at 12 and 47.4 at 47.
  for (float asked : {4.2f, 9.0f, 11.6f, 18.0f, 31.0f, 47.4f, 63.0f}) {
    std::shared_ptr<const Font> face = font.AtPixelHeight(asked);
    ASSERT_TRUE(face) << asked;
    EXPECT_EQ(face->bakedPixelHeight(), std::round(asked));
    EXPECT_EQ(font.AtPixelHeight(asked), face) << "baked once";
    EXPECT_TRUE(face->Has(U'Ж') && face->Has(U'€')) << asked;
    const float h = face->bakedPixelHeight();
    EXPECT_NEAR(face->Measure("Привет, world", h).x, font.Measure("Привет, world", h).x, 1.0f) << asked;
    // Glyph area grows with the square of the height. At half the base height the share is 0.25,
    // so the limit is the base atlas's whole area plus 64 * 64 texels, a fixed allowance that
    // matters at tiny sizes.
    const float share = (h * h) / (font.bakedPixelHeight() * font.bakedPixelHeight());
    EXPECT_LE(static_cast<float>(face->atlas()->width() * face->atlas()->height()),
              4 * share * static_cast<float>(font.atlas()->width() * font.atlas()->height()) + 64 * 64)
        << "an atlas about the size its glyphs need at " << asked;
  }
  // An empty pointer tells the caller to stay with the base font. It comes back for the base
  // height itself and for anything larger.
  EXPECT_FALSE(font.AtPixelHeight(font.bakedPixelHeight())) << "its own size is the font itself";
  EXPECT_FALSE(font.AtPixelHeight(200)) << "larger text scales the font's own bake";
}

// A renderer holding an atlas lets this copy go; whoever reads it later gets the very same
// coverage, baked again. Outlines made after the upload read it too.
TEST(Font, AnAtlasLetGoOnceUploadedIsMadeAgainTexelForTexel) {
  const std::shared_ptr<Font>& font = Font::Default();
  if (font->glyphCount() == 0) GTEST_SKIP() << "no font file";
  for (std::shared_ptr<const Font> face : {std::shared_ptr<const Font>(font), font->AtPixelHeight(13)}) {
    ASSERT_TRUE(face);
    Texture& atlas = *face->atlas();
    ASSERT_TRUE(atlas.coverage());
    // A copy, because the texture gives up its own pixels in Uploaded below.
    const std::vector<std::uint8_t> before = atlas.pixels();
    atlas.Uploaded();
    EXPECT_FALSE(atlas.holdsPixels()) << face->bakedPixelHeight();
    // Building outlines has to read the coverage, which brings the pixels back for a while. The
    // check after it makes sure they are dropped again.
    const OutlinedGlyphs* outlined = face->Outlined(2);
    ASSERT_TRUE(outlined);
    EXPECT_FALSE(atlas.holdsPixels()) << "let go again after the outline read it";
    EXPECT_EQ(atlas.pixels(), before) << face->bakedPixelHeight();
  }
}

TEST(Font, KeepsTheSizesUsedLastAndWhatTextsStillHold) {
  const Font& font = *Font::Default();
  std::shared_ptr<const Font> held = font.AtPixelHeight(10);
  const Font* first = held.get();
  // Asks for kKeptSizes further sizes, just enough to push size 10 out of the cache.
  for (int size = 11; size < 11 + static_cast<int>(Font::kKeptSizes); ++size) font.AtPixelHeight(static_cast<float>(size));
  EXPECT_EQ(held->bakedPixelHeight(), 10) << "still whole in the hands of its text";
  // Comparing addresses is sound here because held keeps the old face alive, so a new one cannot
  // land at the same address.
  EXPECT_NE(font.AtPixelHeight(10).get(), first) << "no longer kept: baked anew";
  EXPECT_EQ(font.AtPixelHeight(11 + static_cast<int>(Font::kKeptSizes) - 1).get(),
            font.AtPixelHeight(11 + static_cast<int>(Font::kKeptSizes) - 1).get());
}

TEST(Font, LayoutAlignsLinesWithinTheBlock) {
  const Font& font = *Font::Default();
  const char* text = "WWWW\ni";
  float block = font.Measure(text, 32).x;
  float narrow = font.Measure("i", 32).x;
  // The last glyph is the lone i on the second line. Alignment -1 is left, 0 centre and 1 right,
  // so its left edge moves by half and then by the whole of the width that the wide line has to
  // spare.
  auto lastGlyphLeft = [&](int alignment) { return font.Layout(text, 32, alignment).back().rect.x; };
  float left = lastGlyphLeft(-1), centre = lastGlyphLeft(0), right = lastGlyphLeft(1);
  EXPECT_NEAR(centre - left, (block - narrow) / 2, 0.5f);
  EXPECT_NEAR(right - left, block - narrow, 0.5f);
  for (const PlacedGlyph& g : font.Layout(text, 32, -1)) {
    EXPECT_GE(g.rect.y, -1);
    EXPECT_LE(g.rect.bottom(), font.Measure(text, 32).y + 1);
  }
}

}  // namespace
}  // namespace pr
