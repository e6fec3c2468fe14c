#pragma once
// The coat booster's bar: the capture registry shrinks it as the coat's protection runs out, and
// at its first negative width the coat comes off and the bar goes.
#include "platform/scene/Component.h"

namespace pr {

class CoatBar : public Component {
 public:
  /// The coat worn by the player.
  Ref<GameObject> coat;

  /// Each frame, after the registry has set the width (so a mirrored bar is never drawn): below
  /// zero, hides the coat and this bar and removes itself; exactly 0 stays.
  void LateUpdate() override;
};

}  // namespace pr
