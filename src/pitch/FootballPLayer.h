#pragma once
// A footballer, on a trigger volume around him: the first photo of him pays his star, if he
// carries one, and the star vanishes in a sparkle. A footballer is photographed once a run.
#include "platform/scene/Component.h"

namespace pr {

class ParticleSystem;

class FootballPLayer : public Component {
 public:
  /// Already photographed this run.
  bool pic = false;
  /// Carries a star, shown by `myStar` over his head.
  bool star = false;
  Ref<GameObject> myStar;
  /// Played where the star was when it is paid.
  Ref<ParticleSystem> sparkle;

  /// Hangs `marker` over him as his star (the run set-up's way in).
  void GiveStar(GameObject& marker);
  /// A photo flash ("f") reaching him, outside money madness.
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace pr
