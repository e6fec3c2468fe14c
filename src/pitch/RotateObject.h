#pragma once
// Turns its object about its own vertical axis at a steady pace (rotating signs and drums).
#include "platform/scene/Component.h"

namespace pr {

class RotateObject : public Component {
 public:
  /// Degrees per second of game time; negative turns clockwise seen from above.
  float rotate_speed = -5;

  void Update() override;
};

}  // namespace pr
