#pragma once
// The match camera: follows the player at an offset inside the pitch's follow band, pulls the view
// in once at the start of a run, glides to a viewpoint for the intro, and sways over an end view.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class CameraMove : public Component {
 public:
  /// The followed object: the player, whose `Player` is released at the end of a glide.
  Ref<GameObject> target;
  /// Offset of the camera from the target while following, metres.
  float xOffset = 0;
  float yOffset = 0;
  float zOffset = 0;
  /// A scripted glide to `movepoint` is in progress (set by the intro's trigger volumes).
  bool move = false;
  Vec3 movepoint;
  /// The on-screen controls panel, switched on when a glide ends.
  Ref<GameObject> controls;
  /// The run is over: sway over the end view `end_type` (0 or 1) instead of following.
  bool end = false;
  int end_type = 0;
  /// The pull-in is running this frame.
  bool zoom = false;
  /// The on-screen joystick, enabled when a glide ends.
  Ref<Component> joystick;
  /// The end views sway (calmer effects hold them still).
  bool sway = true;
  /// Sway step, degrees per frame.
  float r = 0.01f;
  /// Seconds from scene start to the pull-in.
  float zoomWait = 0;
  /// Tutorial level: no pull-in until `Zomm()`.
  bool lrnlvl = false;

  /// Where the pull-in takes the offsets.
  static constexpr float kZoomY = 28;
  static constexpr float kZoomZ = -40;
  /// The follow band: beyond these the camera stops following along that axis.
  static constexpr float kFollowMaxX = 65;
  static constexpr float kFollowMinZ = -46;
  /// Glide speed, metres per second.
  static constexpr float kGlideSpeed = 90;

  /// At scene start: the pull-in, unless this is the tutorial.
  void Start() override;
  /// After every per-frame update, so the camera sees the player's final position.
  void LateUpdate() override;
  /// Starts another pull-in (the tutorial calls it once the player moves).
  void Zomm();

 private:
  Routine WaitAndZoom();
  void PullIn(float dt);
  /// Sways between two yaw bounds (degrees 0 … 360), one step `r` a frame.
  void Sway(float minYaw, float maxYaw);
  void Glide(float dt);
  void Follow();
};

}  // namespace pr
