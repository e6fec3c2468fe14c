/*
 * Checks the built-in clips, looked up by name, and the deferred clips, whose samples are made by
 * a function on first use. A deferred clip states its sample count and rate up front, so its
 * length is known and the silent backend can time it before any samples exist. The first call to
 * samples() then runs the function and fits the result to the stated count.
 */
#include "platform/audio/Clips.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.h"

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
    // The mean square must pass 1e-4, an RMS level of 0.01. The peak alone would let through a
    // clip that is silent but for one spike.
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
    // When the clip loops, its first sample follows its last, so this is the step heard at the
    // join.
    float seam = std::fabs(s.front() - s.back());
    // The largest step between neighbouring samples anywhere in the clip bounds what a seam may do.
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(seam, largest) << name;
  }
}

TEST(Clips, KnowTheirLengthWithoutMakingTheirSamples) {
  for (std::string_view name : Clips::Names()) {
    auto clip = Clips::Get(name);
    // What the recipe really makes, so a voice's timing is the same before and after the samples.
    EXPECT_EQ(clip->sampleCount(), Clips::Synthesize(name).size()) << name;
    EXPECT_EQ(clip->samples().size(), clip->sampleCount()) << name;
  }
}

TEST(Clips, ASilentBackendPlaysADeferredClipToItsLengthWithoutItsSamples) {
  int made = 0;
  // 500 samples at 1000 a second make 0.5 s. The counter shows when the function runs.
  auto clip = AudioClip::Deferred("hum", 500, 1000, [&made] {
    ++made;
    return std::vector<float>(500, 0.5f);
  });
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  auto backend = MakeSilentBackend();
  AudioBackend::Voice voice = backend->CreateVoice();
  backend->Play(voice, backend->Upload(*clip), {});
  backend->Advance(0.4f);
  EXPECT_TRUE(backend->IsPlaying(voice));
  // Now 0.6 s in all, past the 0.5 s end.
  backend->Advance(0.2f);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->samplesMade());
  // The first request for samples runs the function; the next line reuses what it made.
  EXPECT_EQ(clip->samples().size(), 500u);
  EXPECT_EQ(clip->samples()[0], 0.5f);
  EXPECT_EQ(made, 1) << "made once, then kept";
}

TEST(Clips, ADeferredClipIsCutOrPaddedToItsLengthAndClamped) {
  // 2 and -3 are clamped to 1 and -1, then two zeros fill the clip up to its four samples.
  auto shortOne = AudioClip::Deferred("short", 4, 1000, [] { return std::vector<float>{2.0f, -3.0f}; });
  EXPECT_EQ(shortOne->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
  auto longOne = AudioClip::Deferred("long", 1, 1000, [] { return std::vector<float>{0.25f, 0.5f}; });
  EXPECT_EQ(longOne->samples(), (std::vector<float>{0.25f}));
}

TEST(Clips, AreTheSameEveryTime) {
  auto a = Clips::Get("cheer");
  // Compares pointers, so both calls must give the very same clip and not merely equal samples.
  EXPECT_EQ(a, Clips::Get("cheer"));
}

}  // namespace
}  // namespace pr
