#pragma once
// A panel that hides itself a while after it first shows. Its countdown starts only once: shown
// again after hiding, it hides on its next frame.
#include "platform/scene/Component.h"

namespace pr {

class WarningUI : public Component {
 public:
  /// Scene: seconds the panel shows.
  float baseSec = 3;
  /// Seconds left.
  float sec = 0;

  void Start() override;
  void Update() override;
};

}  // namespace pr
