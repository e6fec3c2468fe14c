#include "pitch/ConeTumble.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace pr {

std::shared_ptr<const AnimatorController> ConeTumble::Controller() {
  static std::shared_ptr<const AnimatorController> made = [] {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Fall");
    c->AddState("Lying", Pose::Idle, 1);
    c->AddState("Fall", Pose::Idle, 0.6f);
    c->AddTransition("Lying", "Fall").When("Fall");
    return c;
  }();
  return made;
}

void ConeTumble::PoseAt(float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  // Thrown forward and up, one and a quarter turns end over end, landing on its side.
  const float along = distance * (1 - (1 - t) * (1 - t));
  const float up = hop * 4 * t * (1 - t);
  transform().localPosition = restPosition + Vec3{0, up, along};
  transform().SetLocalEulerAngles({restEuler.x + 360 * (1 - t), restEuler.y, restEuler.z});
}

void ConeTumble::Start() { anim_ = GetComponent<Animator>(); }

void ConeTumble::Update() {
  if (!anim_) return;
  const bool falling = anim_->CurrentStateName() == "Fall";
  if (!falling) {
    // The trigger is taken up at the end of this frame; stand the cone up until then.
    if (anim_->IsTriggerSet("Fall")) PoseAt(0);
    return;
  }
  const float t = anim_->NormalizedTime();
  PoseAt(t);
  if (t >= 1) SetEnabled(false);  // at rest: no more per-frame work
}

}  // namespace pr
