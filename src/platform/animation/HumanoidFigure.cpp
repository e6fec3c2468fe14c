#include "platform/animation/HumanoidFigure.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

constexpr float kTeleportMetres = 3;      // a jump this long in one frame is a warp, not a stride
constexpr float kSpeedSmoothing = 0.08f;  // seconds
constexpr float kMaxGroundSpeed = 14;     // metres per second

Quat Pitch(float degrees) { return Quat::AngleAxis(degrees, Vec3::Right()); }

/// A limb hanging down from its joint, swung forward and spread out to side `side` (−1 left, +1 right).
Quat Limb(float swing, float spread, float side) {
  return Quat::AngleAxis(side * spread, Vec3::Forward()) * Pitch(-swing);
}

}  // namespace

const char* HumanoidPartName(HumanoidPart part) {
  static constexpr const char* kNames[kHumanoidPartCount] = {
      "Hips",      "Torso",    "Head",  "UpperArmL", "ForearmL", "HandL", "UpperArmR", "ForearmR", "HandR",
      "ThighL",    "ShinL",    "FootL", "ThighR",    "ShinR",    "FootR", "HatSlot",   "HeldSlot"};
  int i = static_cast<int>(part);
  return i >= 0 && i < kHumanoidPartCount ? kNames[i] : "";
}

HumanoidSurface SurfaceOf(HumanoidPart part) {
  switch (part) {
    case HumanoidPart::Head: case HumanoidPart::ForearmL: case HumanoidPart::ForearmR:
    case HumanoidPart::HandL: case HumanoidPart::HandR: return HumanoidSurface::Skin;
    case HumanoidPart::Torso: case HumanoidPart::UpperArmL: case HumanoidPart::UpperArmR: return HumanoidSurface::Shirt;
    case HumanoidPart::Hips: case HumanoidPart::ThighL: case HumanoidPart::ThighR: return HumanoidSurface::Shorts;
    case HumanoidPart::ShinL: case HumanoidPart::ShinR: return HumanoidSurface::Socks;
    case HumanoidPart::FootL: case HumanoidPart::FootR: return HumanoidSurface::Shoes;
    default: return HumanoidSurface::Count;
  }
}

Transform* HumanoidFigure::part(HumanoidPart p) const {
  Settle();  // whoever asks for a part may read its pose
  int i = static_cast<int>(p);
  if (i < 0 || i >= kHumanoidPartCount) return nullptr;
  GameObject* o = parts_[static_cast<std::size_t>(i)].get();
  return o ? &o->transform() : nullptr;
}

void HumanoidFigure::SetPart(HumanoidPart p, GameObject& object) {
  int i = static_cast<int>(p);
  if (i >= 0 && i < kHumanoidPartCount) parts_[static_cast<std::size_t>(i)] = Ref<GameObject>(object);
}

void HumanoidFigure::SetColor(HumanoidSurface surface, Color c) {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    if (SurfaceOf(static_cast<HumanoidPart>(i)) != surface) continue;
    if (GameObject* o = parts_[static_cast<std::size_t>(i)].get())
      if (auto* r = o->GetComponent<MeshRenderer>()) r->MaterialInstance().color = c;
  }
}

Color HumanoidFigure::color(HumanoidSurface surface) const {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    if (SurfaceOf(static_cast<HumanoidPart>(i)) != surface) continue;
    if (GameObject* o = parts_[static_cast<std::size_t>(i)].get())
      if (auto* r = o->GetComponent<MeshRenderer>(); r && r->material) return r->material->color;
  }
  return Color::White();
}

Animator* HumanoidFigure::FindAnimator() {
  if (Animator* a = animator_.get()) return a;
  Animator* a = gameObject().GetComponentInParent<Animator>();
  animator_ = Ref<Animator>(a);
  return a;
}

void HumanoidFigure::MeasureGround(float seconds) {
  Vec3 here = transform().position();
  if (!measured_ || seconds <= 0) {
    lastPosition_ = here;
    measured_ = true;
    return;
  }
  float moved = (here - lastPosition_).Flat().Length();
  lastPosition_ = here;
  if (moved > kTeleportMetres) return;
  float v = std::min(moved / seconds, kMaxGroundSpeed);
  speed_ += (v - speed_) * (1 - std::exp(-seconds / kSpeedSmoothing));
  // The stride advances by the ground actually covered, so the planted foot keeps its place.
  phase_ += moved / StrideLength(shown_, std::max(speed_, 0.01f));
  phase_ -= std::floor(phase_);
}

void HumanoidFigure::ApplyPose(float seconds) {
  Animator* anim = FindAnimator();
  shown_ = anim ? anim->CurrentPose() : Pose::Idle;
  MeasureGround(seconds);
  PoseInput& in = wanted_.now;
  in = {};
  in.pose = shown_;
  in.cyclePhase = phase_;
  in.groundSpeed = speed_;
  in.jumpHeight = jumpHeight;
  if (anim) {
    in.stateTime = anim->StateTime();
    in.normalizedTime = anim->NormalizedTime();
  }
  wanted_.blend = -1;
  if (const AnimatorState* from = anim ? anim->BlendingFrom() : nullptr) {
    wanted_.from = in;
    wanted_.from.pose = from->pose;
    wanted_.from.stateTime = anim->BlendingFromStateTime();
    wanted_.from.normalizedTime = anim->BlendingFromNormalizedTime();
    float t = anim->BlendProgress();
    wanted_.blend = t * t * (3 - 2 * t);
  }
  sampled_ = false;
  turnsPending_ = true;
  // A drawing renderer measures the figure from where its hips are before it settles anything;
  // headless, nothing looks at an unwatched figure, so the pose waits for a reader.
  if (!renderer_ || renderer_->DrawsPixels()) Sample();
}

void HumanoidFigure::Sample() const {
  if (sampled_) return;
  sampled_ = true;
  HumanoidPose p = SamplePose(wanted_.now, size);
  if (wanted_.blend >= 0) p = BlendPoses(SamplePose(wanted_.from, size), p, wanted_.blend);
  pose_ = p;
  if (GameObject* hips = parts_[static_cast<std::size_t>(HumanoidPart::Hips)].get())
    hips->transform().localPosition = p.hips;
}

const HumanoidPose& HumanoidFigure::pose() const {
  Sample();
  return pose_;
}

void HumanoidFigure::Settle() const {
  Sample();
  if (!turnsPending_) return;
  turnsPending_ = false;
  WriteTurns(pose_);
}

void HumanoidFigure::WriteTurns(const HumanoidPose& p) const {
  auto part = [&](HumanoidPart which) -> Transform* {
    GameObject* o = parts_[static_cast<std::size_t>(which)].get();
    return o ? &o->transform() : nullptr;
  };
  auto set = [&](HumanoidPart which, Quat rotation) {
    if (Transform* t = part(which)) t->localRotation = rotation;
  };
  if (Transform* hips = part(HumanoidPart::Hips)) {
    hips->localRotation = Quat::AngleAxis(p.bodyYaw, Vec3::Up()) * Pitch(p.bodyPitch) *
                          Quat::AngleAxis(p.bodyRoll, Vec3::Forward());
  }
  set(HumanoidPart::Torso, Quat::AngleAxis(p.torsoTwist, Vec3::Up()) * Pitch(p.torsoLean) *
                               Quat::AngleAxis(p.torsoSide, Vec3::Forward()));
  set(HumanoidPart::Head, Quat::AngleAxis(p.headTurn, Vec3::Up()) * Pitch(p.headNod));
  set(HumanoidPart::UpperArmL, Limb(p.armL.swing, p.armL.spread, -1));
  set(HumanoidPart::UpperArmR, Limb(p.armR.swing, p.armR.spread, +1));
  set(HumanoidPart::ForearmL, Pitch(-p.armL.elbow));
  set(HumanoidPart::ForearmR, Pitch(-p.armR.elbow));
  set(HumanoidPart::ThighL, Limb(p.legL.swing, p.legL.spread, -1));
  set(HumanoidPart::ThighR, Limb(p.legR.swing, p.legR.spread, +1));
  set(HumanoidPart::ShinL, Pitch(p.legL.knee));
  set(HumanoidPart::ShinR, Pitch(p.legR.knee));
  // Feet stay level with the ground while the leg swings, within what an ankle allows.
  set(HumanoidPart::FootL, Pitch(Clamp(p.legL.swing - p.legL.knee, -45, 45)));
  set(HumanoidPart::FootR, Pitch(Clamp(p.legR.swing - p.legR.knee, -45, 45)));
}

void HumanoidFigure::OnEnable() {
  measured_ = false;
  Engine::Current().System<AnimationSystem>().Add(*this);
  // The limbs move every frame but never far from the body: culled together, a figure wholly in
  // or out of view needs no world pose of its parts.
  renderer_ = &Renderer::For(gameObject().scene().engine());
  renderer_->AddCullGroup(gameObject(), [this] { Settle(); });
}

void HumanoidFigure::OnDisable() {
  Settle();  // left as it would have been drawn
  if (Engine::HasCurrent()) Engine::Current().System<AnimationSystem>().Remove(*this);
  if (renderer_) renderer_->RemoveCullGroup(gameObject());
  renderer_ = nullptr;
}

}  // namespace pr
