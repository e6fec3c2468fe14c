#pragma once
// The live scene: every GameObject of the loaded scene plus those kept across loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace pr {

class Engine;
class Scene;

/// A template: builds one object (with children and components) that can be placed many times.
using Prefab = std::function<GameObject&(Scene&)>;

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }

  /// A new active object at the origin. Its components are created once the current build or
  /// instantiation is finished, so a builder can set their fields first.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Builds a template and places it; its components are created when it is complete.
  GameObject& Instantiate(const Prefab& prefab, Vec3 position, Quat rotation = {}, Transform* parent = nullptr);
  /// Destroys at the end of this frame, or after `delay` seconds of scaled time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  /// The object survives scene loads.
  void KeepAcrossLoads(GameObject& object);

  /// First active object with this name.
  GameObject* Find(std::string_view name) const;
  /// Any object, active or not, with this name.
  GameObject* FindIncludingInactive(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (const TypeMatch& m : MatchesOf<T>())
      if (Counts(*m.component, includeInactive)) return static_cast<T*>(m.cast);
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const TypeMatch& m : MatchesOf<T>())
      if (Counts(*m.component, includeInactive)) out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  std::size_t objectCount() const { return objects_.size(); }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // --- Used by the engine ----------------------------------------------------------------------
  /// Brackets a build: components added inside are created when the outermost bracket closes.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  void SetIdentity(std::string name, int buildIndex) { name_ = std::move(name); buildIndex_ = buildIndex; }
  /// Starts every enabled, active component that has not started.
  void RunStarts();
  /// Calls `hook` on every started, enabled component of an active object, in creation order.
  void ForEachRunning(void (Component::*hook)());
  /// Destroys what was asked for this frame (and delayed destroys that are due).
  void FlushDestroys(double now);
  /// Destroys every object that is not kept across loads.
  void UnloadAll();
  /// Changes whenever a component that hears of its visibility comes or goes.
  std::uint64_t visibilityListenerChanges() const { return visibilityListenerChanges_; }

 private:
  friend class GameObject;
  friend class Component;
  // A component of the type asked for, and itself cast to that type.
  struct TypeMatch {
    Component* component;
    void* cast;
  };
  // Every component of one type, in creation order, kept up as components come and go, so a
  // search casts each component once instead of on every call.
  struct TypeIndex {
    const void* type;
    void* (*cast)(Component*);
    std::size_t scanned = 0;  // components_ looked at so far
    std::vector<TypeMatch> matches;
  };
  template <class T> static inline const char kTypeKey = 0;
  template <class T> const std::vector<TypeMatch>& MatchesOf() const {
    return Matches(&kTypeKey<T>, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
  }
  const std::vector<TypeMatch>& Matches(const void* type, void* (*cast)(Component*)) const;
  static bool Counts(const Component& c, bool includeInactive) {
    return !c.destroyed_ && (includeInactive || c.gameObject().activeInHierarchy());
  }
  void Register(Component& component);
  /// The components whose type overrides `hook`; null for another hook.
  std::vector<Component*>* HookList(void (Component::*hook)());
  void Awaken(Component& component);
  void OnActivated(GameObject& object);
  void OnDeactivated(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RetireComponent(Component& component);
  /// Frees what was destroyed, in one pass over the lists.
  void Reap();

  Engine& engine_;
  std::string name_;
  int buildIndex_ = -1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; destroyed ones until Reap
  // Those of components_ that override each frame hook, in the same order.
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  mutable std::vector<TypeIndex> typeIndexes_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<Ref<Component>> unstarted_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  int constructionDepth_ = 0;
  std::uint64_t visibilityListenerChanges_ = 0;
  std::vector<std::unique_ptr<Component>> graveyard_;
  bool needsReap_ = false;
};

}  // namespace pr
