#pragma once
// The intro of a run: the pitch invader's scripted run onto the pitch.
#include "platform/scene/Component.h"

namespace pr {

class StartCinematic : public Component {
 public:
  /// The intro is playing: the player does not steer and the camera ignores the pitch edges.
  static bool cinematic_on;
};

}  // namespace pr
