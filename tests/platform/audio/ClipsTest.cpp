#include "platform/audio/Clips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pr {
namespace {

TEST(Clips, EveryClipIsMadeAudibleAndInRange) {
  for (std::string_view name : Clips::Names()) {
    auto clip = Clips::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name(), name);
    EXPECT_GT(clip->length(), 0.03f) << name;
    EXPECT_LT(clip->length(), 20.0f) << name;
    float peak = 0;
    double energy = 0;
    for (float s : clip->samples()) {
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.3f) << name;
    EXPECT_GT(energy / static_cast<double>(clip->samples().size()), 1e-4) << name << " is nearly silent";
  }
}

TEST(Clips, TheListedSoundsAllExist) {
  for (const char* name : {"crowd_murmur", "crowd_roar", "cheer", "whistle", "kick", "shutter", "coin", "pickup", "fall",
                           "menu_music"})
    EXPECT_NE(Clips::Get(name), nullptr) << name;
  EXPECT_EQ(Clips::Get("trumpet"), nullptr);
}

TEST(Clips, LoopsJoinWithoutAClick) {
  for (const char* name : {"crowd_murmur", "menu_music"}) {
    const auto& s = Clips::Get(name)->samples();
    float seam = std::fabs(s.front() - s.back());
    // The largest step between neighbouring samples anywhere in the clip bounds what a seam may do.
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(seam, largest) << name;
  }
}

TEST(Clips, AreTheSameEveryTime) {
  auto a = Clips::Get("cheer");
  EXPECT_EQ(a, Clips::Get("cheer"));
}

}  // namespace
}  // namespace pr
