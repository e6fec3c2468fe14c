#pragma once
// The hold-to-break-free assist: while a held player keeps the tap control down (a key, a
// gamepad button or a finger on the tap button), escape taps count at a steady rate, so breaking
// free never needs rapid pressing. The press itself counts as the usual tap.
#include "platform/scene/Component.h"

namespace pr {

class EnemyCount;
class JoystickPlayer;

class HoldToBreakFree : public Component {
 public:
  /// Scene: the assist is on (the player's setting).
  bool on = false;
  /// Scene: escape taps per second of real time while the control stays down.
  float tapsPerSecond = 6;
  Ref<EnemyCount> registry;
  /// The touch controls, whose tap button a finger may hold.
  Ref<JoystickPlayer> touchControls;

  /// Taps counted so far by holding (not the presses themselves).
  int heldTaps() const { return heldTaps_; }

  /// Each frame, after the registry has counted this frame's press.
  void LateUpdate() override;

 private:
  bool ControlDown() const;
  float heldFor_ = 0;
  int heldTaps_ = 0;
};

}  // namespace pr
