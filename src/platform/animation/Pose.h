#pragma once
// Procedural poses of the humanoid figure. A pose is a handful of joint angles computed in code
// from the state being shown, how far it has played and how fast the figure moves over the ground.
#include <string_view>

#include "platform/math/Math.h"

namespace pr {

enum class Pose {
  Idle,
  Walk,
  Run,         // stride cycle driven by ground speed
  Sprint,      // running with both arms raised
  Jump,        // tucked hop over the state's length
  Dance,
  Grab,        // arms reaching forward to hold someone
  TackleSlide, // feet-first slide, body low
  FallAndLie,  // falls on the back and stays down
  GetUp,
  Kick,
  TakePhoto,   // hands held up at the face
  Celebrate,   // fists pumping overhead
};

/// "Idle", "Run", "TackleSlide" ...
std::string_view PoseName(Pose pose);

/// Sizes of the figure in metres; the builder and the pose share them.
struct HumanoidDimensions {
  float ankleHeight = 0.08f;
  float shinLength = 0.45f;
  float thighLength = 0.45f;
  float hipHalfWidth = 0.1f;
  float hipsHeight = 0.18f;    // pelvis block
  float torsoLength = 0.52f;
  float shoulderHalfWidth = 0.23f;
  float upperArmLength = 0.31f;
  float forearmLength = 0.28f;
  float headRadius = 0.12f;
  float neckLength = 0.06f;
  /// Height of the hip joints above the ground with straight legs.
  float StandingHipHeight() const { return ankleHeight + shinLength + thighLength; }
  bool operator==(const HumanoidDimensions&) const = default;
};

struct ArmAngles {
  float swing = 0;   // degrees, + forward; 180 points straight up
  float spread = 0;  // degrees, + away from the body sideways
  float elbow = 0;   // degrees of bend
};

struct LegAngles {
  float swing = 0;   // degrees, + thigh forward
  float spread = 0;  // degrees, + away from the body sideways
  float knee = 0;    // degrees of bend, the shin going back
};

/// Everything the figure's part transforms are set from.
struct HumanoidPose {
  Vec3 hips;          // hip-joint centre in figure space, metres (y up, z forward)
  float bodyPitch = 0; // degrees, whole body about the hips, + tips forward
  float bodyYaw = 0;
  float bodyRoll = 0;
  float torsoLean = 0;  // degrees, + forward
  float torsoTwist = 0;
  float torsoSide = 0;
  float headNod = 0;    // + looks down
  float headTurn = 0;
  ArmAngles armL, armR;
  LegAngles legL, legR;
};

HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t);

/// What a pose is sampled from.
struct PoseInput {
  Pose pose = Pose::Idle;
  float stateTime = 0;       // seconds the state has played (scaled by its speed)
  float normalizedTime = 0;  // stateTime over the state's length
  float cyclePhase = 0;      // 0 … 1 through a stride, advanced by distance over the ground
  float groundSpeed = 0;     // metres per second over the ground
  float jumpHeight = 0.5f;   // metres the body rises in a jump drawn by the pose itself
};

HumanoidPose SamplePose(const PoseInput& input, const HumanoidDimensions& size);

/// Metres the figure covers in one whole stride cycle (two steps) at a ground speed.
float StrideLength(Pose pose, float groundSpeed);

/// Leg angles that put the ankle at `ankle`, relative to the hip joint in the leg's swing plane
/// (z forward, y up), metres. Out-of-reach targets give a straight leg pointing at them.
LegAngles ReachWithLeg(Vec3 ankleFromHip, const HumanoidDimensions& size);

}  // namespace pr
