/*
 * Works out joint angles and the hips' place for one moment of a pose. SamplePose hands the input
 * to one function per kind of movement, and poses without their own go through OnTheMove, which
 * mixes standing and striding by ground speed. Most legs are solved backwards: the hips are placed
 * first, then ReachWithLeg finds the angles that bring the ankle to a chosen point. Nothing is
 * remembered between calls, so times and stride phase must come from the caller. Angles are in
 * degrees and lengths in metres.
 */
#include "platform/animation/Pose.h"

#include <cmath>

namespace pr {
namespace {

constexpr float kTwoPi = 2 * kPi;

// Eases in and out with no slope at either end, and holds 0 or 1 outside the range; 0.25 gives
// about 0.16.
float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

/// 0 → 1 → 0 across [from, to] of u.
float Bump(float u, float from, float to) {
  // Leaving here also covers an empty range, so the division below never has a zero divisor.
  if (u <= from || u >= to) return 0;
  return std::sin(kPi * (u - from) / (to - from));
}

ArmAngles LerpArm(const ArmAngles& a, const ArmAngles& b, float t) {
  return {Lerp(a.swing, b.swing, t), Lerp(a.spread, b.spread, t), Lerp(a.elbow, b.elbow, t)};
}
LegAngles LerpLeg(const LegAngles& a, const LegAngles& b, float t) {
  return {Lerp(a.swing, b.swing, t), Lerp(a.spread, b.spread, t), Lerp(a.knee, b.knee, t)};
}

/// Height of the ankle below the hip joint for leg angles, in the swing plane.
float AnkleDrop(const LegAngles& leg, const HumanoidDimensions& size) {
  // The knee folds the shin backwards, so the shin's angle from the vertical is swing minus knee.
  float s = leg.swing * kDeg2Rad, k = leg.knee * kDeg2Rad;
  return (size.thighLength * std::cos(s) + size.shinLength * std::cos(s - k)) * std::cos(leg.spread * kDeg2Rad);
}

/// Bends the knee until the foot clears the ground (hip joint `hipY` metres up, body upright).
void KeepFootAboveGround(LegAngles& leg, float hipY, const HumanoidDimensions& size) {
  // Bends in steps of 2 degrees, at most 80 of them (160 degrees), so the loop ends even when the
  // hips are too low for any bend to help. The small tolerance keeps rounding from bending a leg
  // that already stands exactly on the ground.
  for (int i = 0; i < 80 && hipY - AnkleDrop(leg, size) < size.ankleHeight - 1e-4f; ++i) leg.knee += 2;
}

struct Gait {
  float duty;  // share of the cycle a foot is on the ground
  float lift;  // metres the swinging foot rises
  float armSwing, elbow, lean;
};

Gait GaitFor(Pose pose, float speed) {
  // The 2.2 limit matches the one in StrideLength; change both together, or the gait and the
  // stride length switch at different speeds.
  if (pose == Pose::Walk || speed < 2.2f) return {0.6f, 0.09f, 22, 15, 3};
  // With the legs half a cycle apart, a share of 0.4 leaves both feet in the air from 0.4 to 0.5
  // and from 0.9 to 1 of the cycle. Walking's 0.6 makes the contacts overlap instead.
  return {0.4f, 0.12f + 0.015f * speed, 42, 85, pose == Pose::Sprint ? 5.0f : 10.0f};
}

/// Ankle of one leg in the stride, relative to the figure (z forward, y up). The planted foot moves
/// back at exactly the ground speed, so it stays still on the ground.
Vec3 StrideAnkle(float phase, float halfStride, const Gait& gait, const HumanoidDimensions& size) {
  // The second leg is passed its phase plus 0.5, which can exceed 1, so it is wrapped here.
  phase -= std::floor(phase);
  // Striding passes half the distance covered during contact. A stride of 1.5 with a share of 0.6
  // gives 0.45, so the foot goes from 0.45 ahead to 0.45 behind while the body advances the same
  // 0.9 m.
  if (phase < gait.duty) return {0, size.ankleHeight, halfStride - 2 * halfStride * (phase / gait.duty)};
  float u = (phase - gait.duty) / (1 - gait.duty);
  // The swing starts and ends where the contact ends and starts, with no lift at either end, so
  // the foot does not jump between the two.
  return {0, size.ankleHeight + gait.lift * std::sin(kPi * u), -halfStride + 2 * halfStride * Smooth(u)};
}

HumanoidPose Standing(const PoseInput& in, const HumanoidDimensions& size) {
  HumanoidPose p;
  float breath = std::sin(kTwoPi * 0.3f * in.stateTime);
  // Breathing moves the hips between 14 and 26 mm below standing height. The legs are solved
  // afterwards from this height, which keeps the feet still.
  p.hips = {0, size.StandingHipHeight() - 0.02f - 0.006f * breath, 0};
  p.torsoLean = 2 + breath;
  p.armL = p.armR = {2, 7, 12};
  for (LegAngles* leg : {&p.legL, &p.legR})
    *leg = ReachWithLeg({0.015f, size.ankleHeight - p.hips.y, 0}, size);
  return p;
}

HumanoidPose Striding(const PoseInput& in, const HumanoidDimensions& size) {
  Gait gait = GaitFor(in.pose, in.groundSpeed);
  float stride = StrideLength(in.pose, in.groundSpeed);
  float half = gait.duty * stride / 2;
  float reach = 0.97f * (size.thighLength + size.shinLength);
  // The highest hips from which an ankle half a contact ahead or behind is still within 97% of the
  // leg's length, by Pythagoras. That half is at most 0.45 m, so thigh and shin together must
  // exceed about 0.47 m for the root to be real.
  float top = std::min(size.StandingHipHeight() - 0.04f, size.ankleHeight + std::sqrt(reach * reach - half * half));
  // Dips twice a cycle, deepest at phases 0 and 0.5, when a foot lands furthest ahead. It is only
  // ever subtracted, so the hips stay within the reach worked out above.
  float bob = 0.025f * (0.5f + 0.5f * std::cos(2 * kTwoPi * in.cyclePhase));
  HumanoidPose p;
  p.hips = {0, top - bob, 0};
  p.legL = ReachWithLeg(StrideAnkle(in.cyclePhase, half, gait, size) - Vec3{0, p.hips.y, 0}, size);
  p.legR = ReachWithLeg(StrideAnkle(in.cyclePhase + 0.5f, half, gait, size) - Vec3{0, p.hips.y, 0}, size);
  float c = std::cos(kTwoPi * in.cyclePhase);
  // Each arm swings against its own leg: at phase 0 the left foot is ahead and the left arm is
  // back.
  p.armL = {-gait.armSwing * c, 8, gait.elbow};
  p.armR = {gait.armSwing * c, 8, gait.elbow};
  p.torsoLean = gait.lean;
  p.torsoTwist = 6 * c;
  return p;
}

/// Stands, walks or runs by ground speed, then sets the upper body for the pose.
HumanoidPose OnTheMove(const PoseInput& in, const HumanoidDimensions& size) {
  HumanoidPose p = Standing(in, size);
  // Standing alone up to 0.2 m/s, striding alone from 0.8, and an even mix at 0.5.
  float moving = Clamp01((in.groundSpeed - 0.2f) / 0.6f);
  if (moving > 0) p = BlendPoses(p, Striding(in, size), moving);
  float t = in.stateTime;
  // Set after the blend, so these values replace the stride's at any speed, while the legs and
  // whatever a case leaves alone still follow the movement.
  switch (in.pose) {
    case Pose::Sprint: {
      float c = std::cos(kTwoPi * in.cyclePhase);
      p.armL = {160 - 12 * c, 18, 15};
      p.armR = {160 + 12 * c, 18, 15};
      p.torsoLean = 4;
      p.headNod = -8;
      break;
    }
    case Pose::Grab:
      p.armL = p.armR = {82, -8, 15};
      p.torsoLean = 20;
      p.headNod = -10;
      break;
    case Pose::TakePhoto:
      p.armL = p.armR = {72, -25, 112};
      p.torsoLean = 4;
      p.headNod = 6;
      break;
    case Pose::Celebrate: {
      float pump = std::sin(kTwoPi * 2.5f * t);
      p.armL = {165 + 10 * pump, 25, 40 + 30 * pump};
      p.armR = {165 - 10 * pump, 25, 40 - 30 * pump};
      p.torsoLean = -6;
      p.headNod = -15;
      break;
    }
    default: break;
  }
  return p;
}

HumanoidPose Jumping(const PoseInput& in, const HumanoidDimensions& size) {
  float u = Clamp01(in.normalizedTime);
  // A parabola that is 0 at take-off and landing and reaches the full jump height at u = 0.5; a
  // height of 0.45 gives about 0.34 at u = 0.25.
  float arc = in.jumpHeight * 4 * u * (1 - u);
  float tuck = std::sin(kPi * u);
  HumanoidPose p;
  p.hips = {0, size.StandingHipHeight() - 0.08f + arc, 0};
  Vec3 ground{0, size.ankleHeight - p.hips.y, 0};
  Vec3 lead = Lerp(ground, Vec3{0, -0.45f, 0.42f}, tuck);
  Vec3 trail = Lerp(ground, Vec3{0, -0.35f, -0.18f}, tuck);
  p.legL = ReachWithLeg(lead, size);
  p.legR = ReachWithLeg(trail, size);
  // The blended foot targets know nothing of the ground, so the knees are bent further wherever an
  // ankle would sink below its standing height.
  KeepFootAboveGround(p.legL, p.hips.y, size);
  KeepFootAboveGround(p.legR, p.hips.y, size);
  p.armL = {60 + 70 * tuck, 22, 30};
  p.armR = {60 + 70 * tuck, 22, 30};
  p.torsoLean = 12 * tuck;
  return p;
}

HumanoidPose Dancing(const PoseInput& in, const HumanoidDimensions& size) {
  float beat = 2.0f * in.stateTime;  // beats per second
  // One sway to each side takes two beats, which is one second, while the hips dip once on every
  // beat.
  float s = std::sin(kTwoPi * beat * 0.5f);
  HumanoidPose p;
  p.hips = {0.06f * s, size.StandingHipHeight() - 0.07f - 0.05f * (0.5f + 0.5f * std::cos(kTwoPi * beat)), 0};
  // Feet stay where they stand; the hips sway over them.
  float feet = size.hipHalfWidth + 0.05f;
  // ReachWithLeg measures x outwards for either leg, so a sway to the right adds to the left leg
  // and takes from the right. At 0.06 the targets are 0.11 and -0.01.
  p.legL = ReachWithLeg({(feet - size.hipHalfWidth) + p.hips.x, size.ankleHeight - p.hips.y, 0}, size);
  p.legR = ReachWithLeg({(feet - size.hipHalfWidth) - p.hips.x, size.ankleHeight - p.hips.y, 0}, size);
  p.armL = {150 + 30 * s, 30, 60};
  p.armR = {150 - 30 * s, 30, 60};
  p.torsoTwist = 15 * s;
  p.torsoSide = -6 * s;
  p.headNod = 8 * std::sin(kTwoPi * beat);
  return p;
}

HumanoidPose Sliding() {
  HumanoidPose p;
  p.hips = {0, 0.16f, 0};
  p.bodyPitch = -55;
  // The leg hangs from the tipped hips: 55 degrees of tilt and 35 of swing add up to 90, level
  // with the ground.
  p.legR = {35, 4, 0};    // lead leg straight out along the ground
  p.legL = {-5, 6, 95};   // the other folded under
  p.armL = p.armR = {-30, 35, 10};
  p.headNod = 30;
  return p;
}

/// Tipped back by `degrees` about the feet, the body lying flat at 90.
void TipBack(HumanoidPose& p, float degrees, const HumanoidDimensions& size) {
  constexpr float kLyingHeight = 0.11f;  // half the body's thickness
  float h = size.StandingHipHeight() - kLyingHeight;
  float a = degrees * kDeg2Rad;
  // The hips travel a quarter circle, from standing height at 0 degrees to lying height at 90,
  // ending h metres behind the start.
  p.hips = {0, kLyingHeight + h * std::cos(a), -h * std::sin(a)};
  p.bodyPitch = -degrees;
}

HumanoidPose Falling(const PoseInput& in, const HumanoidDimensions& size) {
  // The fall takes the first 35% of the state; after that the figure lies still.
  float u = Clamp01(in.normalizedTime / 0.35f);
  HumanoidPose p;
  // Squaring makes the fall gather speed: halfway through it the body has tipped only 22.5
  // degrees.
  TipBack(p, 90 * u * u, size);
  p.armL = p.armR = {25 * (1 - u), 20 + 55 * u, 20 * (1 - u) + 4};  // flung out, then flat on the ground
  p.legL = {0, 4, 5};
  p.legR = {0, 4, 5};
  p.headNod = 10 * (1 - u);
  return p;
}

HumanoidPose GettingUp(const PoseInput& in, const HumanoidDimensions& size) {
  float u = Clamp01(in.normalizedTime);
  HumanoidPose p;
  // Starts at the 90 degrees where Falling ends and finishes upright.
  TipBack(p, 90 * (1 - Smooth(u)), size);
  float sit = Bump(u, 0.1f, 1.0f);
  p.legL = {50 * sit, 4, 100 * sit};
  p.legR = {45 * sit, 4, 95 * sit};
  p.armL = p.armR = {-20 * sit, 30 * (1 - u) + 8, 20};
  p.torsoLean = 35 * sit;
  return p;
}

HumanoidPose Kicking(const PoseInput& in, const HumanoidDimensions& size) {
  float u = Clamp01(in.normalizedTime);
  HumanoidPose p;
  p.hips = {0, size.StandingHipHeight() - 0.06f, 0};
  p.legL = ReachWithLeg({0.01f, size.ankleHeight - p.hips.y, 0.04f}, size);
  // Wind-up, strike and recovery. Each stage starts from the swing and knee angles the last one
  // ended on (-45 and 90, then 75 and 5), so change them in pairs.
  if (u < 0.35f) {
    float t = Smooth(u / 0.35f);
    p.legR = {-45 * t, 4, 90 * t};
  } else if (u < 0.55f) {
    float t = Smooth((u - 0.35f) / 0.2f);
    p.legR = {Lerp(-45, 75, t), 4, Lerp(90, 5, t)};
  } else {
    float t = Smooth((u - 0.55f) / 0.45f);
    p.legR = {Lerp(75, 0, t), 4, Lerp(5, 0, t)};
  }
  KeepFootAboveGround(p.legR, p.hips.y, size);
  // Peaks at 0.55, the moment the kicking leg is furthest forward.
  float strike = Bump(u, 0.3f, 0.8f);
  p.torsoLean = -10 * strike + 5;
  p.armL = {40 * strike, 20 + 25 * strike, 25};
  p.armR = {-30 * strike, 20 + 20 * strike, 25};
  return p;
}

}  // namespace

std::string_view PoseName(Pose pose) {
  switch (pose) {
    case Pose::Idle: return "Idle";
    case Pose::Walk: return "Walk";
    case Pose::Run: return "Run";
    case Pose::Sprint: return "Sprint";
    case Pose::Jump: return "Jump";
    case Pose::Dance: return "Dance";
    case Pose::Grab: return "Grab";
    case Pose::TackleSlide: return "TackleSlide";
    case Pose::FallAndLie: return "FallAndLie";
    case Pose::GetUp: return "GetUp";
    case Pose::Kick: return "Kick";
    case Pose::TakePhoto: return "TakePhoto";
    case Pose::Celebrate: return "Celebrate";
  }
  return "Idle";
}

// Fields are blended one by one, so a field added to HumanoidPose must be added here too or it
// falls back to its default during blends. Angles are mixed as plain numbers, without taking the
// shorter way round.
HumanoidPose BlendPoses(const HumanoidPose& a, const HumanoidPose& b, float t) {
  HumanoidPose p;
  p.hips = Lerp(a.hips, b.hips, t);
  p.bodyPitch = Lerp(a.bodyPitch, b.bodyPitch, t);
  p.bodyYaw = Lerp(a.bodyYaw, b.bodyYaw, t);
  p.bodyRoll = Lerp(a.bodyRoll, b.bodyRoll, t);
  p.torsoLean = Lerp(a.torsoLean, b.torsoLean, t);
  p.torsoTwist = Lerp(a.torsoTwist, b.torsoTwist, t);
  p.torsoSide = Lerp(a.torsoSide, b.torsoSide, t);
  p.headNod = Lerp(a.headNod, b.headNod, t);
  p.headTurn = Lerp(a.headTurn, b.headTurn, t);
  p.armL = LerpArm(a.armL, b.armL, t);
  p.armR = LerpArm(a.armR, b.armR, t);
  p.legL = LerpLeg(a.legL, b.legL, t);
  p.legR = LerpLeg(a.legR, b.legR, t);
  return p;
}

HumanoidPose SamplePose(const PoseInput& input, const HumanoidDimensions& size) {
  switch (input.pose) {
    case Pose::Jump: return Jumping(input, size);
    case Pose::Dance: return Dancing(input, size);
    case Pose::TackleSlide: return Sliding();
    case Pose::FallAndLie: return Falling(input, size);
    case Pose::GetUp: return GettingUp(input, size);
    case Pose::Kick: return Kicking(input, size);
    default: return OnTheMove(input, size);
  }
}

// The lower limits keep the result above zero, so the figure can divide distance by it. Once an
// upper limit is reached, more speed means quicker steps, not longer ones.
float StrideLength(Pose pose, float groundSpeed) {
  float v = std::max(groundSpeed, 0.0f);
  if (pose == Pose::Walk || v < 2.2f) return Clamp(0.7f + 0.35f * v, 0.8f, 1.5f);
  return Clamp(0.9f + 0.22f * v, 1.1f, 2.2f);
}

LegAngles ReachWithLeg(Vec3 ankleFromHip, const HumanoidDimensions& size) {
  float a = size.thighLength, b = size.shinLength;
  // The sign of y is lost here, so the target has to lie below the hip.
  float down = std::sqrt(ankleFromHip.x * ankleFromHip.x + ankleFromHip.y * ankleFromHip.y);
  LegAngles leg;
  leg.spread = std::atan2(ankleFromHip.x, std::max(down, 1e-4f)) * kRad2Deg;
  float d = std::sqrt(down * down + ankleFromHip.z * ankleFromHip.z);
  // Keeps thigh, shin and distance a possible triangle and d above zero. A target out of reach
  // leaves the leg almost straight, pointing towards it.
  d = Clamp(d, std::fabs(a - b) + 1e-3f, a + b - 1e-4f);
  float towards = std::atan2(ankleFromHip.z, down);
  float hipAngle = std::acos(Clamp((a * a + d * d - b * b) / (2 * a * d), -1, 1));
  float kneeInner = std::acos(Clamp((a * a + b * b - d * d) / (2 * a * b), -1, 1));
  // By the law of cosines, the thigh swings ahead of the line to the ankle and the shin folds back
  // to meet it. With both bones 0.4 long and the ankle 0.566 straight below, swing is 45 and knee
  // 90.
  leg.swing = (towards + hipAngle) * kRad2Deg;
  leg.knee = (kPi - kneeInner) * kRad2Deg;
  return leg;
}

}  // namespace pr
