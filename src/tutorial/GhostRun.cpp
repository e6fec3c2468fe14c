/*
 * Runs an object along its waypoints in a routine that takes one step per frame, calling virtual
 * hooks on the way. `move` links the passes: Update starts another only once EndOfPass has cleared
 * it, so an override that never does so ends the loop.
 */
#include "tutorial/GhostRun.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/time/Time.h"

namespace pr {

Vec3 GhostRun::StepTowards(Vec3 from, Vec3 to, float maxStep) {
  const Vec3 gap = to - from;
  const float distance = gap.Length();
  // Returning `to` itself lets Move's exact position comparison succeed.
  if (distance <= maxStep || distance <= 0) return to;
  return from + gap * (maxStep / distance);
}

void GhostRun::Start() {
  Begin();
  move = true;
  StartRoutine(Move(), "GhostPass");
}

void GhostRun::Update() {
  if (move) return;
  move = true;
  StartRoutine(Move(), "GhostPass");
}

Routine GhostRun::Move() {
  for (std::size_t i = 0; i < points.size(); ++i) {
    GameObject* point = points[i].get();
    if (!point) continue;
    AtWaypoint(point->name);
    while (true) {
      // The target is read anew each frame, so a waypoint that moves is followed.
      const Vec3 target = point->transform().position();
      if (transform().position() == target) break;
      BeforeStep(target, Time::Delta());
      const Vec3 at = transform().position();
      const Vec3 next = StepTowards(at, target, speed * Time::Delta());
      transform().SetPosition(next);
      const Vec3 facing{target.x - at.x, 0, target.z - at.z};
      // Without a horizontal gap there is no direction to face, so the last rotation stays.
      if (facing.Length() > 1e-4f) transform().SetRotation(Quat::LookRotation(facing.Normalized()));
      co_await NextFrame();
    }
  }
  EndOfPass();
}

Animator* GhostRun::Anim() const { return gameObject().GetComponentInChildren<Animator>(true); }

void GhostRun::SetBool(const char* name, bool value) const {
  if (Animator* a = Anim()) a->SetBool(name, value);
}

void GhostRun::BackToStart() {
  if (!points.empty() && points.front()) transform().SetPosition(points.front()->transform().position());
}

}  // namespace pr
