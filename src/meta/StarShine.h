#pragma once
// The shine left on a star as it is awarded: a glow that swells and fades, then goes.
#include "platform/scene/Component.h"

namespace pr {

class StarShine : public Component {
 public:
  float duration = 0.9f;  // seconds of real time
  float growTo = 2.4f;    // times its first size

  /// Each frame: swells and fades; destroys its object at the end.
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace pr
