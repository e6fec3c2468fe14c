#pragma once
// A footballer's star, turning slowly and bobbing over his head so it catches the eye.
#include "platform/scene/Component.h"

namespace pr {

class StarSpin : public Component {
 public:
  /// Degrees a second about the vertical.
  float turnSpeed = 90;
  /// Metres up and down, and bobs a second.
  float bobHeight = 0.15f;
  float bobRate = 0.8f;

  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0;
  float phase_ = 0;
};

}  // namespace pr
