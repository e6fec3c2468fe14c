/*
 * Checks one-byte-a-texel coverage textures, and how a texture drops its pixels after upload and
 * has them rebuilt by a callback until an edit makes that callback out of date.
 */
#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace pr {
namespace {

TEST(Texture, ACoverageTextureIsWhiteWithItsAlphaAByteATexel) {
  auto t = Texture::Coverage(3, 2, {0, 128, 255, 10, 20, 30});
  ASSERT_EQ(t->pixels().size(), 6u);
  const Color c = t->GetPixel(1, 0);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  EXPECT_NEAR(c.a, 128 / 255.0f, 1e-3f);
  // Texel (2, 1) in a texture three wide is byte 1 * 3 + 2 = 5.
  t->SetPixel(2, 1, Color{0.2f, 0.3f, 0.4f, 1.0f});
  EXPECT_EQ(t->pixels()[5], 255) << "only the alpha is kept";
  EXPECT_FALSE(EncodePng(*t).empty());
}

TEST(Texture, PixelsLetGoOnceUploadedComeBackFromTheRecipeUntilEdited) {
  int made = 0;
  auto t = Texture::Coverage(2, 2, {1, 2, 3, 4});
  t->LetGoOnceUploaded([&] {
    ++made;
    return std::vector<std::uint8_t>{1, 2, 3, 4};
  });
  t->Uploaded();
  EXPECT_FALSE(t->holdsPixels());
  EXPECT_EQ(t->pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(made, 1);
  t->Trim();
  EXPECT_FALSE(t->holdsPixels()) << "the renderer still holds this version";
  // Trim has dropped the pixels, so this edit has to rebuild them first. That is the second call
  // of the recipe counted below.
  t->SetPixel(0, 0, Color{1, 1, 1, 1});
  t->Apply();
  t->Uploaded();
  EXPECT_TRUE(t->holdsPixels()) << "an edited picture has no recipe";
  EXPECT_EQ(t->pixels()[0], 255);
  EXPECT_EQ(made, 2);
}

}  // namespace
}  // namespace pr
