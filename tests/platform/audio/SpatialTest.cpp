// What the backend hears each frame: the listener where its object is, sources where theirs are.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// The silent backend, remembering the last listener and voice settings it was given.
class SpyBackend : public AudioBackend {
 public:
  // The spy writes through both pointers but does not own what they point to. Playback itself is
  // left to the silent backend, so playing states and offsets are real answers.
  explicit SpyBackend(VoiceParams* lastVoice, Vec3* listener) : inner_(MakeSilentBackend()), lastVoice_(lastVoice), listener_(listener) {}
  std::string Description() const override { return "spy"; }
  Buffer Upload(const AudioClip& clip) override { return inner_->Upload(clip); }
  Voice CreateVoice() override { return inner_->CreateVoice(); }
  void DestroyVoice(Voice v) override { inner_->DestroyVoice(v); }
  void Play(Voice v, Buffer b, const VoiceParams& p) override {
    *lastVoice_ = p;
    inner_->Play(v, b, p);
  }
  void Stop(Voice v) override { inner_->Stop(v); }
  void Pause(Voice v) override { inner_->Pause(v); }
  void Resume(Voice v) override { inner_->Resume(v); }
  // Play and Set write to the same slot, so with several voices the last one written would win.
  // The test keeps to a single source for that reason.
  void Set(Voice v, const VoiceParams& p) override {
    *lastVoice_ = p;
    inner_->Set(v, p);
  }
  bool IsPlaying(Voice v) const override { return inner_->IsPlaying(v); }
  float Offset(Voice v) const override { return inner_->Offset(v); }
  // Keeps only the position; the other arguments are dropped and the inner backend is not told.
  void SetListener(Vec3 position, Vec3, Vec3, float) override { *listener_ = position; }
  void Advance(float s) override { inner_->Advance(s); }

 private:
  std::unique_ptr<AudioBackend> inner_;
  VoiceParams* lastVoice_;
  Vec3* listener_;
};

class Spatial : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<AudioSystem>(std::make_unique<SpyBackend>(&voice, &listener)));
  }
  // Filled in by the spy and read by the test after each Step.
  VoiceParams voice;
  Vec3 listener;
};

TEST_F(Spatial, SourcesAndTheListenerFollowTheirObjects) {
  AudioSource* source = nullptr;
  GameObject* camera = nullptr;
  Load([&](Scene& s) {
    GameObject& speaker = s.CreateObject("Speaker");
    speaker.transform().localPosition = {3, 0, 4};
    source = &speaker.AddComponent<AudioSource>();
    source->clip = AudioClip::Create("hum", std::vector<float>(1000, 0.1f), 1000);
    // The clip lasts one second; looping keeps the voice in use however far the steps go.
    source->loop = true;
    source->spatial = true;
    source->volume = 0.5f;
    camera = &s.CreateObject("Camera");
    camera->AddComponent<AudioListener>();
  });
  source->Play();
  // Both objects move after Play, so the new positions can reach the backend only if Step sends
  // them. The speaker started at (3, 0, 4), and a position sent just once would still show that.
  camera->transform().localPosition = {0, 2, -10};
  source->transform().localPosition = {-6, 1, 8};
  Step();
  EXPECT_EQ(listener, (Vec3{0, 2, -10}));
  EXPECT_TRUE(voice.spatial);
  EXPECT_EQ(voice.position, (Vec3{-6, 1, 8}));
  EXPECT_FLOAT_EQ(voice.gain, 0.5f);
  // Muting shows up as a gain of 0 although volume stays at 0.5, and a muted source still passes
  // on its new pitch.
  source->mute = true;
  source->pitch = 0.75f;
  Step();
  EXPECT_FLOAT_EQ(voice.gain, 0.0f);
  EXPECT_FLOAT_EQ(voice.pitch, 0.75f);
}

}  // namespace
}  // namespace pr
