/*
 * Checks how texts reach the screen by reading back the interface's draw list and the font's
 * atlases. Most tests build a text on the fixture's canvas, run a step so that it is laid out and
 * drawn, and then compare vertices, texture coordinates and texels with the text's rectangle or
 * with what the font measures. Placement, wrapping, pixel alignment, outlines and the reuse of a
 * prepared bake are covered, in Latin and Cyrillic letters. The draw list belongs to the last
 * step, so a test that changes a text must step again before reading it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

namespace pr {
namespace {

class TextDrawing : public test::UiFixture {};

/// The bounding box of every vertex the last frame drew with a picture (the texts' atlases).
Rect GlyphBounds(const UiDrawList& list) {
  // The bounds start inside out, so the first vertex sets all four of them. If nothing is drawn
  // they stay that way and the result is an empty rectangle.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiDrawCommand& c : list.commands) {
    // Plain coloured shapes have no texture or the white one; counting them would widen the bounds
    // beyond the letters.
    if (!c.texture || c.texture == Texture::White()) continue;
    for (std::uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
      // Going through the indices visits shared corners more than once, which does no harm to a
      // minimum or maximum.
      Vec2 p = list.vertices[list.indices[i]].position;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  return x1 < x0 ? Rect{} : Rect{x0, y0, x1 - x0, y1 - y0};
}

struct TextCase {
  const char* label;
  const char* text;
  TextAnchor alignment;
};

// TEST_P needs the parameter interface as well as the fixture; each case runs with a fresh engine
// and scene.
class TextPlacement : public test::UiFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextPlacement, StaysInsideItsRectangleOnTheAlignedSide) {
  Text* text = nullptr;
  Build([&](Transform& root) {
    text = widgets::AddText(root, "T", Anchor::TopLeft, {100, 100}, {600, 200}, GetParam().text, 40, Color::White(),
                            GetParam().alignment)
               .GetComponent<Text>();
  });
  Step();
  Rect r = text->GetComponent<RectTransform>()->screenRect();
  Rect g = GlyphBounds(ui->lastDrawList());
  // Stops here if no glyph was drawn, since the checks below would then be about an empty
  // rectangle.
  ASSERT_GT(g.width, 0);
  EXPECT_GE(g.x, r.x - 1);
  EXPECT_GE(g.y, r.y - 1);
  EXPECT_LE(g.right(), r.right() + 1);
  EXPECT_LE(g.bottom(), r.bottom() + 1);
  // The remainder picks the column: 0 left, 1 centre, 2 right. This relies on TextAnchor listing
  // its values in rows of three in that order.
  int h = static_cast<int>(GetParam().alignment) % 3;
  float middle = g.x + g.width / 2;
  if (h == 0) {
    EXPECT_LT(g.x, r.x + 10);
  } else if (h == 1) {
    EXPECT_NEAR(middle, r.x + r.width / 2, 10);
  } else {
    EXPECT_GT(g.right(), r.right() - 10);
  }
}

// GoogleTest builds the test names from the labels, so a label must be unique and hold no spaces
// or punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, TextPlacement,
                         ::testing::Values(TextCase{"EnglishLeft", "Score 1200 $", TextAnchor::UpperLeft},
                                           TextCase{"RussianCentre", "Счёт и деньги", TextAnchor::MiddleCenter},
                                           TextCase{"MixedRight", "Play / Играть", TextAnchor::LowerRight}),
                         [](const auto& info) { return info.param.label; });

TEST_F(TextDrawing, CyrillicLettersAreInTheFont) {
  for (char32_t c : DecodeUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"))
    EXPECT_TRUE(Font::Default()->Has(c)) << static_cast<int>(c);
}

TEST_F(TextDrawing, LongTextWrapsBetweenWordsToItsWidth) {
  Text* text = nullptr;
  Build([&](Transform& root) {
    text = widgets::AddText(root, "T", Anchor::TopLeft, {0, 0}, {300, 400},
                            "Беги по полю и уходи от стюардов, пока они не схватили тебя", 30, Color::White(),
                            TextAnchor::UpperLeft)
               .GetComponent<Text>();
  });
  Step();
  Rect g = GlyphBounds(ui->lastDrawList());
  // The box starts at x = 0 and is 300 wide; the extra pixel allows for rounding.
  EXPECT_LE(g.right(), 301);
  EXPECT_GT(g.height, 2 * 30);  // three lines at least (860 pixels of text in 300)
  // PreferredSize measures the wrapped text, while g covers the quads actually drawn, so the two
  // agree only roughly.
  EXPECT_NEAR(text->PreferredSize(300).x, g.width, 30);
}

// Key hints stand apart by runs of spaces: a line breaks between hints before it breaks one.
TEST_F(TextDrawing, PartsSetApartByRunsOfSpacesWrapWhole) {
  Text* text = nullptr;
  // Five spaces part the hints and a single space parts the words inside one, which is the
  // difference the wrapping goes by.
  const std::string hints = "Arrows: choose     Enter: press     Esc: back";
  Build([&](Transform& root) {
    text = widgets::AddText(root, "Hints", Anchor::TopLeft, {0, 0}, {600, 200}, hints, 30).GetComponent<Text>();
  });
  const Font& font = *Font::Default();
  const float twoHints = font.Measure("Arrows: choose     Enter: press", 30).x;
  const float oneLine = font.Measure(hints, 30).y;
  // Room for "Esc:" on the first line, not for "Esc: back".
  const Vec2 wrapped = text->PreferredSize(font.Measure("Arrows: choose     Enter: press     Esc:", 30).x + 2);
  // The first line should hold two hints and the second the last one, so the wider of the two
  // lines gives the width.
  EXPECT_NEAR(wrapped.x, std::max(twoHints, font.Measure("Esc: back", 30).x), 1) << "the last hint on a line of its own";
  // A height between 1.5 and 2.5 single lines means exactly two lines, without depending on the
  // line spacing.
  EXPECT_GT(wrapped.y, 1.5f * oneLine);
  EXPECT_LT(wrapped.y, 2.5f * oneLine);
  const Vec2 narrow = text->PreferredSize(font.Measure("Enter: press", 30).x + 2);
  EXPECT_GT(narrow.y, 2.5f * oneLine) << "a hint wider than the line still breaks between its words";
}

// A small window shrinks the canvas: its letters come from a bake at the size they are drawn,
// each glyph on whole pixels, one texel to a pixel.
TEST_F(TextDrawing, InASmallWindowGlyphsAreDrawnTexelForPixel) {
  // Half the fixture's window in each direction, so a canvas unit is half a pixel and the size 24
  // text is drawn about 12 pixels high.
  renderer->SetScreenSize({640, 360});
  Build([&](Transform& root) { widgets::AddText(root, "T", Anchor::Center, {}, {600, 100}, "STAMINA Выносливость", 24); });
  Step();
  const UiDrawList& list = ui->lastDrawList();
  int glyphs = 0;
  for (const UiDrawCommand& c : list.commands) {
    if (!c.texture || c.texture == Texture::White()) continue;
    EXPECT_NE(c.texture, Font::Default()->atlas()) << "not the large bake filtered down";
    // Each glyph is two triangles, six indices; the first and third of them are opposite corners
    // of its quad.
    for (std::uint32_t i = c.firstIndex; i + 2 < c.firstIndex + c.indexCount; i += 6) {
      const UiVertex& a = list.vertices[list.indices[i]];
      const UiVertex& b = list.vertices[list.indices[i + 2]];  // the opposite corner
      EXPECT_EQ(a.position.x, std::round(a.position.x));
      EXPECT_EQ(a.position.y, std::round(a.position.y));
      // The texture span times the atlas width gives texels, which must equal the quad's width in
      // pixels: a span of 1/64 in an atlas 512 wide is 8 texels, so 8 pixels.
      EXPECT_NEAR(b.position.x - a.position.x, (b.uv.x - a.uv.x) * static_cast<float>(c.texture->width()), 1e-3f);
      EXPECT_NEAR(b.position.y - a.position.y, (b.uv.y - a.uv.y) * static_cast<float>(c.texture->height()), 1e-3f);
      ++glyphs;
    }
  }
  // The two words have 7 + 12 = 19 letters; the count guards against the loop passing with nothing
  // to check.
  EXPECT_GE(glyphs, 18);
}

TEST_F(TextDrawing, AnOutlineIsOneQuadRoundEachLetterFromTheSameTexture) {
  Text* text = nullptr;
  Build([&](Transform& root) {
    text = widgets::AddText(root, "T", Anchor::Center, {}, {400, 100}, "Go", 40).GetComponent<Text>();
  });
  Step();
  // A copy, not a reference, because the next step draws a new list and the plain one is needed
  // for comparison.
  const UiDrawList plain = ui->lastDrawList();
  text->outline = true;
  text->outlineWidth = 3;
  Step();
  const UiDrawList& list = ui->lastDrawList();
  ASSERT_EQ(list.commands.size(), 1u) << "outline and letters in one draw";
  ASSERT_EQ(list.indices.size(), plain.indices.size() * 2);
  // The outlined list holds all the outline quads first and then the letters, so a letter's vertex
  // lies this many places after its outline's.
  const std::size_t letters = plain.vertices.size();
  // The outline width is in canvas units; at the fixture's window size 3 units are 3 pixels.
  const float reach = 3 * text->GetComponent<RectTransform>()->pixelScale().y;
  const Texture& atlas = *list.commands[0].texture;
  // Each quad has four vertices, so this steps from one top-left corner to the next.
  for (std::size_t v = 0; v < letters; v += 4) {
    const UiVertex& outer = list.vertices[v];                // the outline's top-left corner
    const UiVertex& inner = list.vertices[letters + v];      // the letter's, drawn after it
    EXPECT_EQ(inner.position, plain.vertices[v].position) << "letters stay where they were";
    EXPECT_NEAR(inner.position.x - outer.position.x, reach, 0.5f);
    EXPECT_NEAR(inner.position.y - outer.position.y, reach, 0.5f);
    EXPECT_EQ(outer.color, Color::Black());
    // The outline's image is the letter's grown: darker texels cover at least the letter's.
    const UiVertex& innerEnd = list.vertices[letters + v + 2];
    // Texture coordinates become texel positions by rounding, as a product that falls just under a
    // whole number would be cut to the texel before.
    const int x0 = static_cast<int>(std::lround(inner.uv.x * static_cast<float>(atlas.width())));
    const int y0 = static_cast<int>(std::lround(inner.uv.y * static_cast<float>(atlas.height())));
    const int ox = static_cast<int>(std::lround(outer.uv.x * static_cast<float>(atlas.width())));
    const int oy = static_cast<int>(std::lround(outer.uv.y * static_cast<float>(atlas.height())));
    const int w = static_cast<int>(std::lround((innerEnd.uv.x - inner.uv.x) * static_cast<float>(atlas.width())));
    const int h = static_cast<int>(std::lround((innerEnd.uv.y - inner.uv.y) * static_cast<float>(atlas.height())));
    const int r = static_cast<int>(std::lround(reach));
    int covered = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        auto a = [&](int px, int py) { return atlas.GetPixel(px, py).a; };
        // The outline's image has a margin of r texels round the letter, so texel (x, y) of the
        // letter lies at (r + x, r + y) in it.
        EXPECT_GE(a(ox + r + x, oy + r + y), a(x0 + x, y0 + y));
        // Counts the solid texels, as an empty letter image would pass the comparison above
        // without proving anything.
        covered += a(x0 + x, y0 + y) > 0.5f;
      }
    EXPECT_GT(covered, 0);
  }
}

TEST_F(TextDrawing, AHiddenTextPreparedShowsWithThatBake) {
  Text* text = nullptr;
  Build([&](Transform& root) {
    GameObject& o = widgets::AddText(root, "T", Anchor::Center, {}, {400, 100}, "1234", 37);
    // Hidden before the first step, so the text is not drawn until it is shown again below.
    o.SetActive(false);
    text = o.GetComponent<Text>();
  });
  Step();
  const float scale = canvas->GetComponent<Canvas>()->ScaleFor(renderer->ScreenSize(), 1);
  // The height is rounded down to whole pixels, 37 × 1 = 37 here, to ask for the size the text is
  // later drawn at. The sizes used below start at 40, so none of them is this one.
  std::shared_ptr<Texture> atlas = text->Prepare(std::floor(37 * scale), scale);
  ASSERT_TRUE(atlas);
  EXPECT_NE(atlas, Font::Default()->atlas()) << "the bake at the drawn size";
  // More sizes used since than the font keeps: the held bake still serves.
  for (int size = 40; size < 40 + static_cast<int>(Font::kKeptSizes); ++size) Font::Default()->AtPixelHeight(static_cast<float>(size));
  text->gameObject().SetActive(true);
  Step();
  int drawn = 0;
  for (const UiDrawCommand& c : ui->lastDrawList().commands)
    if (c.texture != Texture::White()) {
      // Compares the texture object itself: an equal bake made anew would fail.
      EXPECT_EQ(c.texture, atlas);
      ++drawn;
    }
  // Without this count the loop would also pass if the text had not been drawn at all.
  EXPECT_EQ(drawn, 1);
}

}  // namespace
}  // namespace pr
