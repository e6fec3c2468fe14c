#pragma once
// A goalkeeper: scenery that knows the match ball and the goal it keeps; it has no behaviour of
// its own (a keeper who saved shots would take the fun out of scoring).
#include "platform/scene/Component.h"

namespace pr {

class Ball;

class GoalKeeper : public Component {
 public:
  Ref<Ball> ball;
  /// The goal he keeps.
  Ref<GameObject> Ter;
};

}  // namespace pr
