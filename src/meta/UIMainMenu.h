#pragma once
// The main menu. Its booster flags carry the player's choice into the next run.
#include "platform/scene/Component.h"

namespace pr {

class UIMainMenu : public Component {
 public:
  // Booster flags, read once when a run scene starts; the main menu clears them on creation.
  static bool coat;    // coat bar 5 and the coat on the player
  static bool photo;   // super photo, shorter photo cooldown
  static bool energy;  // stronger escape taps, slower drain
  static bool speed;   // higher start speed and the speed trail
};

}  // namespace pr
