#pragma once
// Development aid: the smoothed real frame time and rate in a corner of the screen.
#include "platform/scene/Component.h"

namespace pr {

class Text;

class FPS : public Component {
 public:
  /// Smoothed seconds of real time per frame.
  float deltaTime = 0;
  Ref<Text> fpss;

  /// "16.7 ms (60 fps)" for a frame time of `seconds`.
  static std::string Format(float seconds);
  void Update() override;
};

}  // namespace pr
