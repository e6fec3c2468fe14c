#pragma once
// A sign over the player's head that always shows the camera its face.
#include "platform/scene/Component.h"

namespace pr {

class Billboard : public Component {
 public:
  /// The camera and the player (scene).
  Ref<GameObject> cam;
  Ref<GameObject> player;
  /// Metres above the player's feet.
  static constexpr float kRise = 1.8f;

  /// After every per-frame update: over the player, facing the way the camera looks.
  void LateUpdate() override;
};

}  // namespace pr
