#pragma once
// What the audio system asks of a sound backend: buffers of clips, voices that play them, and the
// listener. OpenAL Soft plays them; the silent backend keeps the same books (which voice plays,
// how far it got) without making a sound, so headless runs behave exactly like windowed ones.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"

namespace pr {

/// How one voice sounds right now.
struct VoiceParams {
  float gain = 1;   // 0 … 1 and more
  float pitch = 1;  // playback speed, > 0
  bool loop = false;
  /// Placed at `position` in the world and quieter with distance; otherwise heard as is.
  bool spatial = false;
  Vec3 position;
  float minDistance = 5;    // metres: full volume up to here
  float maxDistance = 150;  // metres: no quieter beyond here
};

class AudioBackend {
 public:
  using Buffer = int;
  using Voice = int;
  static constexpr int kNone = -1;
  /// Voices a backend offers at most (OpenAL Soft's default for mono sources).
  static constexpr int kMaxVoices = 255;

  virtual ~AudioBackend() = default;
  /// "OpenAL Soft …" or "silent".
  virtual std::string Description() const = 0;
  virtual Buffer Upload(const AudioClip& clip) = 0;
  /// A voice, or kNone when every voice is taken.
  virtual Voice CreateVoice() = 0;
  virtual void DestroyVoice(Voice voice) = 0;
  /// Plays `buffer` from its start.
  virtual void Play(Voice voice, Buffer buffer, const VoiceParams& params) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void Pause(Voice voice) = 0;
  virtual void Resume(Voice voice) = 0;
  virtual void Set(Voice voice, const VoiceParams& params) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  /// Seconds into its clip.
  virtual float Offset(Voice voice) const = 0;
  virtual void SetListener(Vec3 position, Vec3 forward, Vec3 up, float gain) = 0;
  /// Real seconds passed since the last call (the silent backend's clock).
  virtual void Advance(float /*seconds*/) {}
};

/// Plays nothing and keeps time as if it did.
std::unique_ptr<AudioBackend> MakeSilentBackend();
/// The default sound device through OpenAL Soft; null with `why` when there is none.
std::unique_ptr<AudioBackend> MakeOpenAlBackend(std::string* why);

}  // namespace pr
