/*
 * Passes a component's enable switch to its scene and its timed work to the current engine's
 * scheduler, so an engine must be current for those calls. Routines and operations start under an
 * owner that pairs the component's address with a liveness check, and the same address later stops
 * or cancels them.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"

namespace pr {
namespace {

// A component's routines and operations end with it: the handle reads null once it is destroyed.
ScheduleOwner OwnerOf(Component& c) {
  // The Ref is captured by value, so the check can still be asked after the component is freed.
  return {&c, [ref = Ref<Component>(c)] { return static_cast<bool>(ref); }};
}

}  // namespace

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or on an inactive object, only the flag changes and the scene is not told.
  if (!owner_ || !awakened_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    owner_->scene().EnableComponent(*this);
  } else {
    owner_->scene().DisableComponent(*this);
  }
}

Component::RoutineId Component::StartRoutine(Routine routine, std::string name) {
  return Engine::Current().scheduler().Start(OwnerOf(*this), std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineId id) { Engine::Current().scheduler().Stop(id); }
void Component::StopAllRoutines() { Engine::Current().scheduler().StopAll(this); }

void Component::Schedule(const std::string& name, float delay, std::function<void()> operation) {
  Engine::Current().scheduler().Schedule(OwnerOf(*this), name, delay, std::move(operation));
}
void Component::ScheduleRepeating(const std::string& name, float delay, float period,
                                  std::function<void()> operation) {
  Engine::Current().scheduler().Schedule(OwnerOf(*this), name, delay, std::move(operation), period);
}
void Component::CancelScheduled(const std::string& name) { Engine::Current().scheduler().Cancel(this, name); }
void Component::CancelAllScheduled() { Engine::Current().scheduler().CancelAll(this); }
bool Component::IsScheduled(const std::string& name) const {
  return Engine::Current().scheduler().IsScheduled(this, name);
}

}  // namespace pr
