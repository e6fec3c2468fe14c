/*
 * Shares one backend among the registered sources and a pool of one-shot voices. Sources get
 * voices and cached buffers from here and drive the backend themselves, while one-shots are
 * started, reused and destroyed here. Each frame moves the clock, places the listener and then
 * refreshes the sources. A pause remembers the voices it stopped, so that resuming touches no
 * others.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : MakeSilentBackend()) {}

AudioSystem::~AudioSystem() {
  for (AudioBackend::Voice v : oneShots_) backend_->DestroyVoice(v);
}

AudioSystem& AudioSystem::For(Engine& engine) { return engine.System<AudioSystem>(); }

void AudioSystem::AfterLateUpdate(float) {
  // Goes first, so a clip that ends within this step on the silent backend already counts as
  // finished when Refresh asks.
  backend_->Advance(Time::UnscaledDelta());
  AudioListener* listener = nullptr;
  for (AudioListener* l : listeners_)
    if (l->isActiveAndEnabled()) {
      listener = l;
      break;
    }
  if (listener) {
    Transform& t = listener->transform();
    backend_->SetListener(t.position(), t.forward(), t.up(), Clamp01(masterVolume));
  } else {
    backend_->SetListener({}, Vec3::Forward(), Vec3::Up(), Clamp01(masterVolume));
  }
  for (AudioSource* s : sources_) s->Refresh();
}

void AudioSystem::PauseAll() {
  if (paused_) return;
  paused_ = true;
  // Only voices playing now are held, so ResumeAll won't start one that had already stopped.
  auto hold = [this](AudioBackend::Voice v) {
    if (v == AudioBackend::kNone || !backend_->IsPlaying(v)) return;
    backend_->Pause(v);
    held_.push_back(v);
  };
  for (AudioSource* s : sources_) hold(s->voice());
  for (AudioBackend::Voice v : oneShots_) hold(v);
}

void AudioSystem::ResumeAll() {
  if (!paused_) return;
  paused_ = false;
  for (AudioBackend::Voice v : held_) backend_->Resume(v);
  held_.clear();
}

void AudioSystem::ForgetPaused() {
  paused_ = false;
  held_.clear();
}

AudioBackend::Buffer AudioSystem::BufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!clip) return AudioBackend::kNone;
  auto it = buffers_.find(clip.get());
  // The map is keyed by address, which a new clip can inherit from a freed one. The freed clip's
  // weak pointer locks to null, so the match fails and the new clip is uploaded.
  if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.buffer;
  AudioBackend::Buffer buffer = backend_->Upload(*clip);
  buffers_[clip.get()] = CachedBuffer{clip, buffer};
  return buffer;
}

AudioBackend::Voice AudioSystem::AcquireVoice() { return backend_->CreateVoice(); }

void AudioSystem::ReleaseVoice(AudioBackend::Voice voice) {
  if (voice == AudioBackend::kNone) return;
  // Otherwise ResumeAll would call Resume on a destroyed voice.
  std::erase(held_, voice);
  backend_->DestroyVoice(voice);
}

void AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
  AudioBackend::Buffer buffer = BufferFor(clip);
  if (buffer == AudioBackend::kNone) return;
  AudioBackend::Voice voice = AudioBackend::kNone;
  for (std::size_t i = 0; i < oneShots_.size(); ++i)
    if (!backend_->IsPlaying(oneShots_[i])) {
      voice = oneShots_[i];
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  if (voice == AudioBackend::kNone && oneShots_.size() < kMaxOneShots) voice = backend_->CreateVoice();
  // With 32 busy voices, or no new one to be had, the front one is cut off and reused.
  if (voice == AudioBackend::kNone && !oneShots_.empty()) {
    voice = oneShots_.front();
    oneShots_.erase(oneShots_.begin());
  }
  if (voice == AudioBackend::kNone) return;
  VoiceParams once = params;
  once.loop = false;
  backend_->Play(voice, buffer, once);
  // Goes in at the end even when reused, which keeps the front the oldest.
  oneShots_.push_back(voice);
}

void AudioSystem::Register(AudioSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}
void AudioSystem::Unregister(AudioSource& source) { std::erase(sources_, &source); }
void AudioSystem::Register(AudioListener& listener) {
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end()) listeners_.push_back(&listener);
}
void AudioSystem::Unregister(AudioListener& listener) { std::erase(listeners_, &listener); }

}  // namespace pr
