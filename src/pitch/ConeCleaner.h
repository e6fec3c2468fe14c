#pragma once
// A knocked-over cone goes still a second after it fell: its animation and sound are taken off.
#include "platform/scene/Component.h"

namespace pr {

class ConeCleaner : public Component {
 public:
  static constexpr float kDelay = 1;

  void Start() override;
  /// Removes the animation controller and the audio source from its object, then itself.
  void DeleteComp();
};

}  // namespace pr
