/*
 * Schedules one call from Start that destroys the animator and the sound, where present, and then
 * this component; the cone object itself stays.
 */
#include "pitch/ConeCleaner.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"

namespace pr {

void ConeCleaner::Start() {
  Schedule("DeleteComp", kDelay, [this] { DeleteComp(); });
}

void ConeCleaner::DeleteComp() {
  if (auto* animator = GetComponent<Animator>()) Destroy(*animator);
  if (auto* sound = GetComponent<AudioSource>()) Destroy(*sound);
  Destroy(*this);
}

}  // namespace pr
