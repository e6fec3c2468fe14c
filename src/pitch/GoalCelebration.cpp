#include "pitch/GoalCelebration.h"

#include "core/FlashLimiter.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

namespace pr {

void GoalCelebration::Celebrate() {
  celebrated += 1;
  if (AudioSource* a = roar.get()) a->Play();
  // The crowd roars for every goal; the sky lights up only when a flash may start now.
  if (!FlashLimiter::AllowNow()) return;
  if (ParticleSystem* c = confetti.get()) c->Play();
  StopAllRoutines();
  StartRoutine(Burst(), "Burst");
}

Routine GoalCelebration::Burst() {
  if (ParticleSystem* f = fireworks.get()) f->Play();
  co_await Seconds(fireworksSeconds);
  if (ParticleSystem* f = fireworks.get()) f->Stop();
}

}  // namespace pr
