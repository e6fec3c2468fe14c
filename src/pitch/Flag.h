#pragma once
// A corner flag the player can grab by running into it; a dropped flag is locked for its first
// 0.3 seconds so the player does not pick it straight up again.
#include "platform/scene/Component.h"

namespace pr {

class Flag : public Component {
 public:
  /// Not yet pickable.
  bool falling = true;

  static constexpr float kLockout = 0.3f;

  /// Schedules the end of the lockout.
  void Start() override;
  /// A running player without a flag takes this one.
  void OnTriggerEnter(Collider& other) override;
  void Fall() { falling = false; }
};

}  // namespace pr
