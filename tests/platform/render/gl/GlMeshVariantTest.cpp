// Shader builds are cached by key: two different builds sharing one would draw with the wrong one.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/gl/GlMeshVariant.h"

namespace pr {
namespace {

// Builds every mix of ten flags and four patterns, 1024 * 4 = 4096 variants. A set drops
// duplicates, so its size equals the number inserted only if no two are alike.
TEST(GlMeshVariant, EveryCombinationHasItsOwnKeyAndDefines) {
  std::set<std::uint32_t> keys;
  std::set<std::string> defines;
  int made = 0;
  for (int bits = 0; bits < (1 << 10); ++bits)
    for (Pattern pattern : {Pattern::None, Pattern::GrassStripes, Pattern::Crowd, Pattern::Checker}) {
      MeshVariant v;
      // Each flag takes its own bit of the counter; any non-zero result becomes true.
      v.baked = bits & 1;
      v.depth = bits & 2;
      v.camera = bits & 4;
      v.unlit = bits & 8;
      v.shadowed = bits & 16;
      v.fog = bits & 32;
      v.mix = bits & 64;
      v.wave = bits & 128;
      v.matte = bits & 256;
      v.faceted = bits & 512;
      v.pattern = pattern;
      keys.insert(v.Key());
      // The camera's depth pass compiles like the sun's; only its uniforms differ.
      if (!v.camera) defines.insert(v.Defines());
      ++made;
    }
  EXPECT_EQ(static_cast<int>(keys.size()), made);
  // Variants with camera set were left out, which is half: 2048.
  EXPECT_EQ(static_cast<int>(defines.size()), made / 2);
}

TEST(GlMeshVariant, AMaterialPicksWhatItsShaderMustDo) {
  Material crowd(Color::White(), Pattern::Crowd);
  // Height makes the wave and the two numbered colours make the mix, as the checks below show.
  crowd.SetFloat("Height", 0.2f);
  crowd.SetColor("Color_01", Color::Red());
  crowd.SetColor("Color_02", Color::Blue());
  MeshVariant lit = LitVariant(crowd, true, true, false);
  EXPECT_TRUE(lit.baked && lit.shadowed && lit.mix && lit.wave);
  EXPECT_EQ(lit.pattern, Pattern::Crowd);
  EXPECT_FALSE(lit.depth);
  Material screen(Color::White());
  screen.unlit = true;
  // Shadows are asked for here just as for the crowd, so it is the material that turns them down.
  EXPECT_FALSE(LitVariant(screen, false, true, false).shadowed) << "an unlit surface takes no shadow";
  MeshVariant depth = DepthVariant(crowd, true);
  EXPECT_TRUE(depth.depth && depth.wave) << "the shadow moves with the wave";
  // A depth pass writes no colour, so the mix is left out even though the material has one.
  EXPECT_FALSE(depth.mix || depth.shadowed);
  // The lift is the material's own Height.
  EXPECT_FLOAT_EQ(WaveLift(crowd), 0.2f);
}

}  // namespace
}  // namespace pr
