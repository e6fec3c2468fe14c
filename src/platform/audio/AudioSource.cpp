/*
 * Turns a component's settings into calls on one backend voice. Awake finds the engine's audio
 * system and registers with it, the first Play takes a voice, and the source keeps it through Stop
 * and Pause until OnDestroy gives it back. Playback calls before Awake or after OnDestroy do
 * nothing, since system_ is null then. A listener is registered only while enabled.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace pr {

void AudioSource::Awake() {
  system_ = &AudioSystem::For(gameObject().scene().engine());
  system_->Register(*this);
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system_) return;
  system_->ReleaseVoice(voice_);
  voice_ = AudioBackend::kNone;
  system_->Unregister(*this);
  system_ = nullptr;
}

VoiceParams AudioSource::CurrentParams() const {
  VoiceParams p;
  // A volume of 0.5 with a music volume of 0.4 gives a music source gain 0.2; a negative volume
  // counts as 0.
  p.gain = mute ? 0.0f : std::max(volume, 0.0f) * (system_ ? system_->VolumeFor(music) : 1.0f);
  p.pitch = pitch;
  p.loop = loop;
  p.spatial = spatial;
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::Play() {
  if (!system_ || !clip) return;
  // A source left without a voice asks again on its next Play.
  if (voice_ == AudioBackend::kNone) voice_ = system_->AcquireVoice();
  AudioBackend::Buffer buffer = system_->BufferFor(clip);
  if (voice_ == AudioBackend::kNone || buffer == AudioBackend::kNone) return;
  system_->backend().Play(voice_, buffer, CurrentParams());
}

void AudioSource::Stop() {
  if (system_ && voice_ != AudioBackend::kNone) system_->backend().Stop(voice_);
}

void AudioSource::Pause() {
  if (system_ && voice_ != AudioBackend::kNone) system_->backend().Pause(voice_);
}

void AudioSource::UnPause() {
  if (system_ && voice_ != AudioBackend::kNone) system_->backend().Resume(voice_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!system_ || !oneShot) return;
  VoiceParams p = CurrentParams();
  p.gain *= std::max(volumeScale, 0.0f);
  system_->PlayOneShot(oneShot, p);
}

bool AudioSource::isPlaying() const {
  return system_ && voice_ != AudioBackend::kNone && system_->backend().IsPlaying(voice_);
}

float AudioSource::time() const {
  return system_ && voice_ != AudioBackend::kNone ? system_->backend().Offset(voice_) : 0.0f;
}

// Needs no check of system_: voice_ is set only through it, and OnDestroy clears both. Voices that
// aren't playing are skipped, as Play passes fresh settings anyway.
void AudioSource::Refresh() {
  if (voice_ != AudioBackend::kNone && system_->backend().IsPlaying(voice_)) system_->backend().Set(voice_, CurrentParams());
}

void AudioListener::OnEnable() { AudioSystem::For(gameObject().scene().engine()).Register(*this); }
void AudioListener::OnDisable() { AudioSystem::For(gameObject().scene().engine()).Unregister(*this); }

}  // namespace pr
