// The player's volumes: saved under their own keys, heard at once, music apart from the rest.
#include "meta/VolumeSettings.h"

#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "meta/VolumeSlider.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Clips.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Two looping sources share a clip and the same volume of 0.5 and differ only in the music flag,
// so a difference in gain comes from the player's volumes. The sound bar sits in the same scene.
class VolumeSettingsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& s) {
      auto source = [&](const char* name, bool music) {
        auto& a = s.CreateObject(name).AddComponent<AudioSource>();
        a.clip = Clips::Get("crowd_murmur");
        a.loop = true;
        a.volume = 0.5f;
        a.music = music;
        a.playOnAwake = true;
        return &a;
      };
      crowd = source("Crowd", false);
      song = source("Song", true);
      // Slider and VolumeSlider share one object and are not linked here, yet the slider's value
      // is expected to follow the bar's steps.
      GameObject& bar = s.CreateObject("SoundVolume");
      slider = &bar.AddComponent<Slider>();
      soundBar = &bar.AddComponent<VolumeSlider>();
    });
    Step();
  }

  AudioSource* crowd = nullptr;
  AudioSource* song = nullptr;
  Slider* slider = nullptr;
  VolumeSlider* soundBar = nullptr;
};

// The gain is the source's own volume times the player's: 0.5 × 0.4 = 0.2 for the crowd and 0.5 ×
// 0 = 0 for the song.
TEST_F(VolumeSettingsTest, EachVolumeIsSavedAndHeardAtOnceByItsOwnSounds) {
  EXPECT_FLOAT_EQ(crowd->CurrentParams().gain, 0.5f) << "full volume before anything is saved";
  VolumeSettings::SetSound(0.4f);
  VolumeSettings::SetMusic(0);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::SoundVolume), 0.4f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::MusicVolume), 0);
  EXPECT_FLOAT_EQ(crowd->CurrentParams().gain, 0.2f);
  EXPECT_FLOAT_EQ(song->CurrentParams().gain, 0);
  // The next launch: a fresh audio system hears the saved volumes once they are applied.
  AudioSystem& audio = AudioSystem::For(*engine);
  // Without this reset the checks below could pass even if Apply did nothing, because the setters
  // had already changed what is heard.
  audio.soundVolume = audio.musicVolume = 1;
  VolumeSettings::Apply();
  EXPECT_FLOAT_EQ(audio.soundVolume, 0.4f);
  EXPECT_FLOAT_EQ(audio.musicVolume, 0);
}

TEST_F(VolumeSettingsTest, ABadSavedValueReadsAsAPlayableOne) {
  // The store itself turns away what is not a number.
  const std::pair<float, float> cases[] = {{5, 1}, {-2, 0}, {1e30f, 1}, {0.35f, 0.35f}};
  for (auto [saved, heard] : cases) {
    // Written straight to Prefs, past SetSound, so it is the reading side that must bring 5 down
    // to 1 and -2 up to 0.
    Prefs::SetFloat(keys::SoundVolume, saved);
    EXPECT_FLOAT_EQ(VolumeSettings::Sound(), heard) << saved;
  }
}

TEST_F(VolumeSettingsTest, TheBarStepsByTenthsWithinItsEndsAndShowsTheLevel) {
  VolumeSettings::SetSound(0.3f);
  soundBar->Step(-1);
  EXPECT_FLOAT_EQ(VolumeSettings::Sound(), 0.2f);
  EXPECT_FLOAT_EQ(slider->value, 0.2f);
  // Five steps down from 0.2 would reach -0.3, and fifteen up from 0 would reach 1.5; the level
  // stops at 0 and at 1.
  for (int i = 0; i < 5; ++i) soundBar->Step(-1);
  EXPECT_FLOAT_EQ(VolumeSettings::Sound(), 0);
  for (int i = 0; i < 15; ++i) soundBar->Step(1);
  EXPECT_FLOAT_EQ(VolumeSettings::Sound(), 1);
}

}  // namespace
}  // namespace pr::test
