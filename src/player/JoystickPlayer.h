#pragma once
// The 3D half of the touch controls: rays from the camera through each touch find the pad
// (layer 8) and the tap button (layer 9). A touch beginning on the tap button takes a photo, or,
// while the player is held, counts one escape tap. Sits on the object of the capture registry.
#include "core/SceneNames.h"
#include "platform/input/InputTypes.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Camera;

class JoystickPlayer : public Component {
 public:
  /// The pad's handle; follows the touch.
  Ref<GameObject> circle;
  /// The pad's centre.
  Ref<GameObject> outerCircle;
  /// The object carrying `Player`.
  Ref<GameObject> player;
  /// The tap button; its colour shows whether it is touched.
  Ref<GameObject> actionbutton;
  /// The last pad offset, at most kMaxOffset long.
  Vec3 endpoint;
  /// A marker placed around the player in the pad's direction.
  Ref<GameObject> ball;
  /// Mouse mode: touches are ignored and the held mouse drives the pad.
  bool mouse = false;
  /// The last touch that hit the tap button.
  Touch btouch;
  /// A touch (or the mouse, in mouse mode) is on the pad.
  static bool move;

  static constexpr int kPadLayer = layers::Pad;
  static constexpr int kTapButtonLayer = layers::TapButton;
  static constexpr float kMaxOffset = 0.01f;
  static constexpr float kHandleReach = 75;
  static constexpr float kMarkerReach = 300;

  /// The offset from the pad's centre for a world point on the pad: each component pushed out to at
  /// least kMaxOffset from zero (zero stays zero), then the whole shortened to kMaxOffset.
  static Vec3 PadOffset(Vec3 pointOnPad, Vec3 padCentre);

  /// The touches of this frame.
  void Update() override;
  /// The mouse, in mouse mode.
  void FixedUpdate() override;

 private:
  void TouchPad(Vec3 hitPoint);
  void TouchButton(const Touch& touch);
  void Tap();
  void Paint(Color color);
  static bool HitsLayer(const Camera& camera, Vec2 pixel, int layer, Vec3* point);
};

}  // namespace pr
