#pragma once
// Holds a touch target of the 3D scene (the pad, the tap button) in front of the lens exactly under
// an interface element, whatever the window's shape: rays through touches on the element then
// meet the target. It stands at the depth where it is `worldWidth` metres across.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Camera;
class RectTransform;

class ControlAnchor : public Component {
 public:
  Ref<Camera> camera;
  /// The interface element the target lies under.
  Ref<RectTransform> over;
  /// Metres the element's width spans at the target's depth.
  float worldWidth = 1.6f;

  /// Metres from the lens at which `pixelWidth` pixels span `worldWidth` metres.
  static float DepthFor(float pixelWidth, float worldWidth, float fieldOfViewDegrees, float screenHeight);

  /// After the camera has moved for this frame (it is created after the camera's components).
  void LateUpdate() override;
};

}  // namespace pr
