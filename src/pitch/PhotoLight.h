#pragma once
// The photo flash's lifetime: it burns for `time` seconds of game time and then goes.
#include "platform/scene/Component.h"

namespace pr {

class PhotoLight : public Component {
 public:
  /// Seconds left.
  float time = 0.3f;

  /// Each frame: counts down; at 0 or less destroys its object.
  void Update() override;
};

}  // namespace pr
