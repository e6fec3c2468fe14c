/*
 * Passes an agent's queries and commands to the current engine's navigation system, which the
 * agent joins when enabled and leaves when disabled. A new destination is the exception: it is
 * only stored here and flagged for the system to collect, so a second request before then replaces
 * the first.
 */
#include "platform/navigation/NavMeshAgent.h"

#include "platform/navigation/NavigationSystem.h"
#include "platform/scene/Engine.h"

namespace pr {

NavigationSystem& NavMeshAgent::System() const { return Engine::Current().System<NavigationSystem>(); }

bool NavMeshAgent::SetDestination(Vec3 target) {
  if (!isActiveAndEnabled()) return false;
  wanted_ = target;
  hasWanted_ = wantedDirty_ = true;
  return true;
}

Vec3 NavMeshAgent::destination() const { return System().Destination(*this); }
void NavMeshAgent::ResetPath() { System().ResetPath(*this); }
bool NavMeshAgent::hasPath() const { return System().HasPath(*this); }
bool NavMeshAgent::pathPending() const { return System().PathPending(*this); }
float NavMeshAgent::remainingDistance() const { return System().RemainingDistance(*this); }
Vec3 NavMeshAgent::velocity() const { return System().Velocity(*this); }
void NavMeshAgent::SetVelocity(Vec3 v) { System().SetVelocity(*this, v); }
bool NavMeshAgent::Warp(Vec3 point) { return System().Warp(*this, point); }
void NavMeshAgent::OnEnable() { System().Add(*this); }
void NavMeshAgent::OnDisable() {
  // On teardown the engine may already be gone, and System() needs a current one.
  if (Engine::HasCurrent()) System().Remove(*this);
  // Forgets the request, so enabling again does not resume it.
  hasWanted_ = wantedDirty_ = false;
  braking_ = false;
}

}  // namespace pr
