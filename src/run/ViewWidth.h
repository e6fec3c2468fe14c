#pragma once
// Keeps a camera's view wide enough in a tall window: the vertical field of view set on the camera
// holds for landscape windows; where it would show less than `minHorizontalDegrees` across, it
// opens up just enough. Anyone else who sets the camera's field of view (an end view) sets the new
// landscape value.
#include "platform/scene/Component.h"

namespace pr {

class ViewWidth : public Component {
 public:
  float minHorizontalDegrees = 28;

  /// The vertical field of view, degrees, that shows at least `minHorizontal` degrees across at
  /// `aspect` (width / height), and never less than `vertical`.
  static float FieldOfViewFor(float vertical, float minHorizontal, float aspect);

  void Start() override;
  void LateUpdate() override;

 private:
  float landscape_ = 0;  // the field of view as set, degrees
  float written_ = 0;    // what this component last wrote
};

}  // namespace pr
