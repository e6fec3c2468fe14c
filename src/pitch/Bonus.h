#pragma once
// A fixed lifetime for a short-lived object: it destroys itself once its time is up. Never on a
// pooled bonus, whose object must stay in its pool.
#include "platform/scene/Component.h"

namespace pr {

class Bonus : public Component {
 public:
  /// Lifetime, seconds of scaled time.
  float timespawn = 20;
  /// Age, seconds.
  float time = 0;

  void Update() override;
};

}  // namespace pr
