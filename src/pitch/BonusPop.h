#pragma once
// A bonus appears with a small pop: each time its object is shown it swells from nothing past its
// size and settles, over a fraction of a second. Costs nothing once settled.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class BonusPop : public Component {
 public:
  /// Seconds of scaled time the pop lasts.
  float popSeconds = 0.3f;
  /// How far past its size it swells at the top of the pop (0.25: a quarter).
  float overshoot = 0.25f;

  /// Its scale at a point of the pop, 0 … 1 of `popSeconds`: 0 at the start, 1 at the end.
  static float ScaleAt(float progress, float overshoot);

  void Awake() override;
  /// Each time the object is shown again.
  void OnEnable() override;

 private:
  Routine Pop();
  Vec3 restScale_{1, 1, 1};
};

}  // namespace pr
