/*
 * Varies the shared run with two speeds and a second figure that steps towards the same waypoints.
 * The hook for "p2" fires on reaching the waypoint before it, which frees the ghost and halts the
 * steward; EndOfPass undoes both for the next pass.
 */
#include "tutorial/GhostStudy2.h"

#include "platform/animation/Animator.h"

namespace pr {

void GhostStudy2::SetStewardBool(const char* name, bool value) const {
  if (stewardAnim) stewardAnim->SetBool(name, value);
}

void GhostStudy2::Begin() {
  if (!anim) anim = Anim();
  SetBool("NotFree", true);
  SetBool("Run", true);
  SetStewardBool("Catch", true);
  SetStewardBool("Run", true);
  if (steward) stewardStart = steward->transform().position();
  speed = kHeldSpeed;
  stewardSpeed = kHeldSpeed;
}

void GhostStudy2::AtWaypoint(const std::string& name) {
  if (name != "p2") return;
  speed = kFreeSpeed;
  stewardSpeed = 0;
  SetBool("NotFree", false);
  SetStewardBool("Stun", true);
}

void GhostStudy2::BeforeStep(Vec3 target, float dt) {
  if (!steward) return;
  const Vec3 at = steward->transform().position();
  // Keeping at.y holds the steward at his own height.
  steward->transform().SetPosition(StepTowards(at, {target.x, at.y, target.z}, stewardSpeed * dt));
}

void GhostStudy2::EndOfPass() {
  if (steward) steward->transform().SetPosition(stewardStart);
  BackToStart();
  speed = kHeldSpeed;
  stewardSpeed = kHeldSpeed;
  SetBool("NotFree", true);
  // The steward's controller leaves "Stun" only with this bool cleared and "GetUp" triggered.
  SetStewardBool("Stun", false);
  if (stewardAnim) stewardAnim->SetTrigger("GetUp");
  move = false;
}

}  // namespace pr
