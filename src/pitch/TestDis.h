#pragma once
// Development aid: writes its distance to the player to the debug log every frame (--verbose).
#include "platform/scene/Component.h"

namespace pr {

class TestDis : public Component {
 public:
  Ref<GameObject> player;

  void Update() override;
};

}  // namespace pr
