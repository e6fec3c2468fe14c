#pragma once
// One commentary line on screen: slides in from the right, holds, slides out to the left, moved a
// fixed distance each physics step so its pace does not depend on the frame rate.
#include "platform/scene/Component.h"

namespace pr {

class RectTransform;

class Comment : public Component {
 public:
  /// Seconds held.
  float time = 0;
  /// 0 sliding in, 1 holding, 2 sliding out.
  int phase = 0;

  /// Canvas units a step while sliding.
  static constexpr float kSlide = 60;
  /// Sliding in ends left of this anchored x, with a last nudge of kSettle.
  static constexpr float kStopAt = 120;
  static constexpr float kSettle = 5;
  /// Seconds held before sliding out.
  static constexpr float kHold = 2;
  /// Gone once left of this anchored x.
  static constexpr float kGoneAt = -1085;

  /// Takes its own rectangle.
  void Awake() override;
  void FixedUpdate() override;

 private:
  Ref<RectTransform> rect_;
};

}  // namespace pr
