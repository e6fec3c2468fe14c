#pragma once
// Turns its object slowly about the vertical, so a hat on show is seen from every side.
#include "platform/scene/Component.h"

namespace pr {

class Turntable : public Component {
 public:
  float degreesPerSecond = 35;

  /// Each frame, in real time (a shop has no slow motion).
  void Update() override;
};

}  // namespace pr
