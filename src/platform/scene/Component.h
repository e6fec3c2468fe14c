#pragma once
// A behaviour attached to a GameObject. The engine calls its hooks in the frame order: creation,
// scene start, physics steps, per frame, after update; contacts after each physics step.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace pr {

class Collider;
struct Collision;
struct ControllerHit;

/// The per-frame hooks a component type overrides, as bits: the scene calls only those. The
/// visibility bit stands for either visibility hook: a headless renderer watches only objects with one.
enum FrameHook : unsigned {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = 7,
  kVisibilityHooks = 8,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

  template <class T> T* GetComponent() const { return owner_->GetComponent<T>(); }

  /// Its type overrides OnBecameVisible or OnBecameInvisible.
  bool hearsVisibility() const { return (frameHooks_ & kVisibilityHooks) != 0; }

  // --- Hooks -----------------------------------------------------------------------------------
  /// Once, when its object first becomes active (the component is created).
  virtual void Awake() {}
  /// Each time it becomes enabled on an active object (after Awake the first time).
  virtual void OnEnable() {}
  /// Each time it stops being enabled on an active object, and before it is destroyed.
  virtual void OnDisable() {}
  /// Once, at the scene-start point of the first frame it is enabled, before any per-frame call.
  virtual void Start() {}
  /// Once per 0.02 s physics step, before the physics world advances.
  virtual void FixedUpdate() {}
  /// Once per frame.
  virtual void Update() {}
  /// Once per frame, after every Update, scheduled operation and routine.
  virtual void LateUpdate() {}
  /// After a physics step, when a collider of this object starts touching trigger `other` (or the
  /// other way round).
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// After a physics step, when that touch ends.
  virtual void OnTriggerExit(Collider& /*other*/) {}
  /// After a physics step, when a solid collider of this object starts touching another.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  /// During a character move, for every collider the mover touched.
  virtual void OnControllerColliderHit(const ControllerHit& /*hit*/) {}
  /// When a renderer of this object comes into or leaves every camera's view.
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  /// Once, when the component or its object is destroyed (only if it was created).
  virtual void OnDestroy() {}

  // --- Timed behaviour -------------------------------------------------------------------------
  using RoutineId = unsigned long long;
  /// Starts a timed sequence owned by this component; it runs to its first wait at once.
  RoutineId StartRoutine(Routine routine, std::string name = "routine");
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls `operation` after `delay` seconds of scaled time (named, so it can be cancelled).
  void Schedule(const std::string& name, float delay, std::function<void()> operation);
  /// The same, then every `period` seconds.
  void ScheduleRepeating(const std::string& name, float delay, float period, std::function<void()> operation);
  void CancelScheduled(const std::string& name);
  void CancelAllScheduled();
  bool IsScheduled(const std::string& name) const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  unsigned frameHooks_ = kAllFrameHooks | kVisibilityHooks;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable has run without a matching OnDisable
  bool destroyed_ = false;
};

// A hook is skipped only where T's is plainly Component's own (an inaccessible one is called).
template <class T> concept KeepsBaseFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T> concept KeepsBaseUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T> concept KeepsBaseLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T> concept KeepsBaseVisibilityHooks =
    std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()> &&
    std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>;

template <class T> constexpr unsigned FrameHooksOf() {
  return (KeepsBaseFixedUpdate<T> ? 0u : kFixedUpdateHook) | (KeepsBaseUpdate<T> ? 0u : kUpdateHook) |
         (KeepsBaseLateUpdate<T> ? 0u : kLateUpdateHook) | (KeepsBaseVisibilityHooks<T> ? 0u : kVisibilityHooks);
}

}  // namespace pr
