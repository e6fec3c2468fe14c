#pragma once
// The stadium's answer to a goal: the crowd roars and fireworks and confetti go up behind it.
#include "platform/scene/Component.h"

namespace pr {

class AudioSource;
class ParticleSystem;

class GoalCelebration : public Component {
 public:
  Ref<AudioSource> roar;
  Ref<ParticleSystem> fireworks;
  Ref<ParticleSystem> confetti;
  /// Seconds the fireworks keep bursting.
  float fireworksSeconds = 4;
  /// Goals celebrated in this scene.
  int celebrated = 0;

  void Celebrate();

 private:
  Routine Burst();
};

}  // namespace pr
