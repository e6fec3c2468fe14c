// The silent backend and OpenAL Soft (on its null device, so no sound hardware is needed) report
// the same states for the same calls.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioBackend.h"

namespace pr {
namespace {

std::unique_ptr<AudioBackend> OpenAlOnNullDevice() {
  // Must be set before the first OpenAL call of the process.
  setenv("ALSOFT_DRIVERS", "null", 1);
  // The reason is not reported; a null result is what makes SetUp skip the test.
  std::string why;
  return MakeOpenAlBackend(&why);
}

// The parameter picks the backend: false for the silent one, true for OpenAL Soft. Each test body
// runs against both with the same expectations.
class BackendParity : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    backend = GetParam() ? OpenAlOnNullDevice() : MakeSilentBackend();
    // GTEST_SKIP returns from SetUp, so the body never runs with a null backend.
    if (!backend) GTEST_SKIP() << "OpenAL Soft's null device did not open";
    // Thirty seconds at 44100 samples a second, so the clip cannot run out between two calls and
    // each change of state comes from the call just made.
    clip = AudioClip::Create("long", std::vector<float>(44100 * 30, 0.0f));
  }
  std::unique_ptr<AudioBackend> backend;
  std::shared_ptr<AudioClip> clip;
};

TEST_P(BackendParity, VoicesPlayStopPauseAndResumeAlike) {
  AudioBackend::Buffer buffer = backend->Upload(*clip);
  AudioBackend::Voice voice = backend->CreateVoice();
  ASSERT_NE(voice, AudioBackend::kNone);
  EXPECT_FALSE(backend->IsPlaying(voice));
  VoiceParams params;
  params.spatial = true;
  params.position = {3, 0, 4};
  backend->Play(voice, buffer, params);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Pause(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->Resume(voice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->DestroyVoice(voice);
  // A destroyed voice may still be asked about, and answers that it is not playing.
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_P(BackendParity, HandsOutAtMostTheVoicesItHas) {
  std::vector<AudioBackend::Voice> voices;
  for (int i = 0; i < AudioBackend::kMaxVoices + 5; ++i)
    if (AudioBackend::Voice v = backend->CreateVoice(); v != AudioBackend::kNone) voices.push_back(v);
  // A backend may offer fewer voices than kMaxVoices, so this is an upper bound and not an
  // equality.
  EXPECT_LE(static_cast<int>(voices.size()), AudioBackend::kMaxVoices);
  backend->DestroyVoice(voices.front());
  EXPECT_NE(backend->CreateVoice(), AudioBackend::kNone);
}

INSTANTIATE_TEST_SUITE_P(Backends, BackendParity, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OpenAl" : "Silent"; });

}  // namespace
}  // namespace pr
