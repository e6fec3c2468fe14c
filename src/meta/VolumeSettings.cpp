/*
 * Keeps the volumes in Prefs as the one source: the setters save first, then Apply reads both back
 * and copies them to the current engine's audio system. Sane filters values on the way in and out.
 */
#include "meta/VolumeSettings.h"

#include <cmath>

#include "core/SavedKeys.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace {

/// A damaged or hand-edited value reads as something playable.
float Sane(float v) { return std::isfinite(v) ? Clamp01(v) : 1.0f; }

float Saved(std::string_view key) { return Sane(Prefs::GetFloat(key, 1)); }

}  // namespace

float VolumeSettings::Sound() { return Saved(keys::SoundVolume); }
float VolumeSettings::Music() { return Saved(keys::MusicVolume); }

void VolumeSettings::SetSound(float volume) {
  Prefs::SetFloat(keys::SoundVolume, Sane(volume));
  Apply();
}

void VolumeSettings::SetMusic(float volume) {
  Prefs::SetFloat(keys::MusicVolume, Sane(volume));
  Apply();
}

void VolumeSettings::Apply() {
  // Without an engine the volume is only saved; a later Apply, such as the one ApplyVolumes makes,
  // brings it into effect.
  if (!Engine::HasCurrent()) return;
  AudioSystem& audio = AudioSystem::For(Engine::Current());
  audio.soundVolume = Sound();
  audio.musicVolume = Music();
}

}  // namespace pr
