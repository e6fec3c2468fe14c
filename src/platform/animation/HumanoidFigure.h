#pragma once
// A humanoid made of primitive parts (child objects), posed in code every frame at frame step 7
// from the Animator on its object (or an ancestor): the current state's pose, blended out of the
// previous one, with a stride cycle advanced by the distance the figure covers, so planted feet
// never slide. The limbs' turns are written to their transforms when first read through part() or
// by the renderer; headless, the pose itself (the hips' place too) is worked out only then (a
// headless renderer reads it only for a watched figure, or one on the edge of a camera's view).
// Anything else that follows a part every frame (a collider in a hand) reads it through part(),
// or calls Settle() first.
#include <array>

#include "platform/animation/Pose.h"
#include "platform/scene/Component.h"

namespace pr {

class Animator;
class Renderer;

enum class HumanoidPart {
  Hips, Torso, Head,
  UpperArmL, ForearmL, HandL,
  UpperArmR, ForearmR, HandR,
  ThighL, ShinL, FootL,
  ThighR, ShinR, FootR,
  HatSlot,   // on top of the head: the game hangs hats here
  HeldSlot,  // in the right hand: a camera, a flag, the ball
  Count,
};
constexpr int kHumanoidPartCount = static_cast<int>(HumanoidPart::Count);

/// The object name of a part: "Hips", "UpperArmL", "HatSlot" ...
const char* HumanoidPartName(HumanoidPart part);

/// Coloured surfaces of the figure.
enum class HumanoidSurface { Skin, Shirt, Shorts, Socks, Shoes, Count };
/// Which surface a part is drawn in (slots have none: Count).
HumanoidSurface SurfaceOf(HumanoidPart part);

class HumanoidFigure : public Component {
 public:
  /// Sizes the parts were built with (set by HumanoidBuilder).
  HumanoidDimensions size;
  /// Metres the body rises in a jump the pose draws itself; 0 when the mover lifts the figure.
  float jumpHeight = 0.45f;

  Transform* part(HumanoidPart p) const;
  Transform* hatSlot() const { return part(HumanoidPart::HatSlot); }
  Transform* heldSlot() const { return part(HumanoidPart::HeldSlot); }
  /// Recolours every part of a surface on this figure only.
  void SetColor(HumanoidSurface surface, Color color);
  Color color(HumanoidSurface surface) const;

  /// The pose of the last frame, and what it was drawn from.
  const HumanoidPose& pose() const;
  Pose shownPose() const { return shown_; }
  /// Ground speed the stride follows, metres per second (smoothed).
  float groundSpeed() const { return speed_; }
  float cyclePhase() const { return phase_; }

  /// Computes the pose for `seconds` of scaled time and writes it to the parts (the animation
  /// system calls it every frame; tests may call it directly). The turns of the limbs wait for
  /// their first reader (see the top of this file).
  void ApplyPose(float seconds);
  /// Writes a pose still waiting to its parts now.
  void Settle() const;
  /// Used by the builder.
  void SetPart(HumanoidPart p, GameObject& object);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Animator* FindAnimator();
  void MeasureGround(float seconds);
  /// Works out the pose wanted at the last frame and puts the hips in their place.
  void Sample() const;
  void WriteTurns(const HumanoidPose& p) const;

  std::array<Ref<GameObject>, kHumanoidPartCount> parts_;
  Ref<Animator> animator_;
  Renderer* renderer_ = nullptr;
  struct Wanted {
    PoseInput now, from;
    float blend = -1;  // how far from `from` to `now`; below 0, `now` alone
  };
  Wanted wanted_;
  mutable bool sampled_ = true;        // pose_ is the one wanted_
  mutable bool turnsPending_ = false;  // pose_'s turns are not on the parts yet
  mutable HumanoidPose pose_;
  Pose shown_ = Pose::Idle;
  Vec3 lastPosition_;
  bool measured_ = false;
  float speed_ = 0;
  float phase_ = 0;
};

}  // namespace pr
