#pragma once
// Keeps its object at a fixed offset from a target, in step with physics (a spotlight on the
// player, which follows him without turning with him).
#include "platform/scene/Component.h"

namespace pr {

class Cape : public Component {
 public:
  Ref<GameObject> target;
  float xOffset = 0;
  float yOffset = 0;
  float zOffset = 0;

  /// Each physics step: at the target's position plus the offset.
  void FixedUpdate() override;
};

}  // namespace pr
