#pragma once
// Walks towards `sphere` until it is within 2.3 m of it, then stays put.
#include "platform/scene/Component.h"

namespace pr {

class StopAtRange : public Component {
 public:
  Ref<GameObject> sphere;
  /// Arrived.
  bool got = false;
  /// Metres to `sphere` at the last step towards it.
  float dis = 0;
  static constexpr float kRange = 2.3f;
  /// Metres per second.
  static constexpr float kPace = 1;

  /// Each frame until it arrives: faces `sphere`, steps forward, measures; then holds its place
  /// against `sphere`'s own ground position.
  void Update() override;
};

}  // namespace pr
