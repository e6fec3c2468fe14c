#pragma once
// Plays a clip from its object: loop, volume, pitch, play, stop; placed in the world when
// `spatial` is on (heard from where the object stands, quieter with distance), heard flat when off.
// A source stops when its object is deactivated or destroyed.
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/Component.h"

namespace pr {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  /// 0 … 1.
  float volume = 1;
  /// Playback speed: 0.75 sounds slower and lower.
  float pitch = 1;
  /// Plays as soon as the object becomes active.
  bool playOnAwake = false;
  /// On: a 3D sound at this object. Off: the same loudness everywhere (music, interface).
  bool spatial = false;
  /// Metres: full volume up to minDistance, quieter beyond, no quieter past maxDistance.
  float minDistance = 5;
  float maxDistance = 150;
  bool mute = false;
  /// Music: the player's music volume applies, not the sound volume.
  bool music = false;

  /// Plays `clip` from the start (again, if it was playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `oneShot` once over whatever this source plays, with this source's settings.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;

  /// The settings as the backend hears them (volume with mute and the player's volume applied;
  /// the master volume is the listener's).
  VoiceParams CurrentParams() const;
  /// Called by the audio system each frame while a voice is held.
  void Refresh();
  /// The backend's voice, or AudioBackend::kNone.
  AudioBackend::Voice voice() const { return voice_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class AudioSystem* system_ = nullptr;
  AudioBackend::Voice voice_ = AudioBackend::kNone;
};

/// Where the world is heard from: usually on the camera. The first active one counts.
class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pr
