#pragma once
// Development aid: Space freezes and unfreezes the game, V sends every steward off the pitch and
// brings on the burst of stewards that ends a madness phase.
#include "platform/scene/Component.h"

namespace pr {

class EnemyGenerator;

class Stop : public Component {
 public:
  bool pause = false;
  Ref<EnemyGenerator> enemyGenerator;

  void Update() override;
};

}  // namespace pr
