#pragma once
// Sound for the engine: one backend (OpenAL Soft, or silent), the clips it holds, and every
// AudioSource and AudioListener in the scene. After the per-frame calls (frame step 7) the
// listener and the sources follow their objects and the silent backend's clock moves on.
//
// Which backend a run gets (src/app/InterfaceSetup.cpp): silent when headless or with --mute,
// which ask for silence, so no notice; otherwise OpenAL Soft's default device, and when there is
// no device, silent with one notice on stderr. The game never stops for sound.
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Subsystem.h"

namespace pr {

class AudioSource;
class AudioListener;
class Engine;

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = MakeSilentBackend());
  ~AudioSystem() override;

  /// The engine's audio system, or a silent one installed on first use.
  static AudioSystem& For(Engine& engine);

  void AfterLateUpdate(float seconds) override;
  int Order() const override { return 500; }

  AudioBackend& backend() { return *backend_; }
  /// 0 … 1, on top of every source's volume.
  float masterVolume = 1;
  /// 0 … 1: the player's volumes, for music sources and for every other sound. Applied to
  /// playing voices at the end of the frame.
  float musicVolume = 1;
  float soundVolume = 1;
  float VolumeFor(bool music) const { return Clamp01(music ? musicVolume : soundVolume); }

  /// Holds every voice that plays now (a paused game), and lets them go on where they were.
  /// Sounds started while paused play as usual.
  void PauseAll();
  void ResumeAll();
  /// Ends the pause leaving held voices paused (their scene is going).
  void ForgetPaused();
  bool paused() const { return paused_; }

  // --- Used by AudioSource and AudioListener ---------------------------------------------------
  AudioBackend::Buffer BufferFor(const std::shared_ptr<AudioClip>& clip);
  AudioBackend::Voice AcquireVoice();
  void ReleaseVoice(AudioBackend::Voice voice);
  /// Plays a clip to its end on a voice of its own; the oldest one-shot gives way when all are busy.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params);
  void Register(AudioSource& source);
  void Unregister(AudioSource& source);
  void Register(AudioListener& listener);
  void Unregister(AudioListener& listener);

 private:
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    AudioBackend::Buffer buffer;
  };
  std::unique_ptr<AudioBackend> backend_;
  std::map<const AudioClip*, CachedBuffer> buffers_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::vector<AudioBackend::Voice> oneShots_;  // oldest first
  std::vector<AudioBackend::Voice> held_;      // paused by PauseAll
  bool paused_ = false;
  static constexpr std::size_t kMaxOneShots = 32;
};

}  // namespace pr
