/*
 * Plays an AudioSource in a scene and checks its playing state and position as engine time is
 * stepped forward. The fixture loads one speaker whose source holds a half-second clip. Each test
 * sets the source up, starts it, and then picks step lengths that fall clearly before or after the
 * moment the clip should end.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// A clip of `seconds` of quiet tone.
std::shared_ptr<AudioClip> ClipOf(float seconds) {
  // At 1000 samples a second, 0.5 seconds becomes 500 samples.
  return AudioClip::Create("test", std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f), 1000);
}

class AudioSourceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& s) {
      GameObject& o = s.CreateObject("Speaker");
      source = &o.AddComponent<AudioSource>();
      source->clip = ClipOf(0.5f);
    });
  }
  // Set inside the Load callback, so it is usable only once SetUp has run.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  StepSeconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 0.04f);
  StepSeconds(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
  source->loop = true;
  source->Play();
  StepSeconds(2.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchChangesHowLongItLasts) {
  source->pitch = 2.0f;
  source->Play();
  // At pitch 2 the 0.5 s clip lasts 0.25 s, so 0.3 s is past its end, while at pitch 1 it would
  // still be playing.
  StepSeconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
  source->Play();
  StepSeconds(0.2f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Twice the clip's length: if time ran on during the pause, the clip would be over.
  StepSeconds(1.0f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 0.04f);
}

TEST_F(AudioSourceTest, StopsWhenItsObjectIsDeactivatedAndPlaysOnAwakeWhenShownAgain) {
  source->loop = true;
  source->playOnAwake = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // No Play call follows, so the restart has to come from playOnAwake.
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsDoNotStopWhatTheSourcePlays) {
  source->loop = true;
  source->Play();
  for (int i = 0; i < 50; ++i) source->PlayOneShot(ClipOf(0.1f));  // more than the one-shot voices
  Step();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourcesGiveTheirVoiceBack) {
  // Three times as many sources as there are voices: if destroyed ones kept theirs, none would be
  // left for the fixture's source.
  for (int i = 0; i < 3 * AudioBackend::kMaxVoices; ++i) {
    GameObject& o = scene().CreateObject("Short-lived");
    auto& s = o.AddComponent<AudioSource>();
    s.clip = ClipOf(0.1f);
    s.Play();
    Destroy(o);
    Step();
  }
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace pr
