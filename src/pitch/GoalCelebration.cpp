#include "pitch/GoalCelebration.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"

namespace pr {

void GoalCelebration::Celebrate() {
  celebrated += 1;
  if (AudioSource* a = roar.get()) a->Play();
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
