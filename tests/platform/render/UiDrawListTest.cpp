// The interface's draw list: commands split by texture and clip, bad geometry refused.
#include <gtest/gtest.h>

#include "platform/render/UiDrawList.h"

namespace pr {
namespace {

// Two plain rectangles share a command, the image needs its own texture, and the last rectangle
// differs in clip as well, which makes three.
TEST(UiDrawList, StartsACommandWhenTextureOrClipChanges) {
  UiDrawList list;
  auto image = Texture::Filled(4, 4, Color::Red());
  list.AddRect({0, 0, 10, 10}, Color::White());
  list.AddRect({10, 0, 10, 10}, Color::Blue());
  list.AddImage({0, 10, 10, 10}, image);
  list.SetClip({0, 0, 50, 50});
  list.AddRect({0, 0, 5, 5}, Color::Green());
  ASSERT_EQ(list.commands.size(), 3u);
  // Six indices a rectangle. The image adds six more, so the third command starts at 12 + 6 = 18.
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[1].texture, image);
  EXPECT_EQ(list.commands[2].clip, (Rect{0, 0, 50, 50}));
  EXPECT_EQ(list.commands[2].firstIndex, 18u);
  // Four rectangles of four vertices each, none shared.
  EXPECT_EQ(list.vertices.size(), 16u);
}

TEST(UiDrawList, TextUsesTheFontAtlasAndSitsInItsBlock) {
  UiDrawList list;
  const Font& font = *Font::Default();
  // Cyrillic letters, a space and digits, so the text goes beyond ASCII.
  list.AddText(font, "Счёт 10", {100, 50}, 24, Color::White());
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, font.atlas());
  Vec2 size = font.Measure("Счёт 10", 24);
  for (const UiVertex& v : list.vertices) {
    // Glyph quads may overhang the measured block slightly, hence 2 units of slack on each side.
    EXPECT_GE(v.position.x, 100 - 2);
    EXPECT_LE(v.position.x, 100 + size.x + 2);
    EXPECT_GE(v.position.y, 50 - 2);
    EXPECT_LE(v.position.y, 50 + size.y + 2);
  }
}

TEST(UiDrawList, SkipsTrianglesThatPointPastTheirVertices) {
  UiDrawList list;
  std::vector<UiVertex> v(3);
  // Three vertices allow indices 0 to 2. The second triangle names 3 and is left out whole, while
  // the first is kept.
  list.AddTriangles(v, {0, 1, 2, 0, 1, 3});
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].indexCount, 3u);
  EXPECT_EQ(list.commands[0].texture, Texture::White());
}

}  // namespace
}  // namespace pr
