/*
 * Ties a transform, an active state and a list of owned components into one scene object, and
 * searches for components by type on it, below it or above it. Searches return plain pointers
 * while components_ keeps ownership, and the first match in order of attachment wins. Activity is
 * held twice: activeSelf_ is the object's own switch, while activeInHierarchy_ also takes in its
 * ancestors and is cached so that reading it needs no climb.
 */
#pragma once
// A named thing in the scene: transform, tag, layer, active flag, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/CachedCast.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace pr {

class Component;
class Scene;
// Defined in Component.h, which includes this header, so code that calls AddComponent must include
// Component.h as well.
template <class T> constexpr unsigned FrameHooksOf();

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer, 0 … 31.
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // The hook bits are worked out here because T is still known; Attach sees only a Component.
    Attach(std::move(component), FrameHooksOf<T>());
    return ref;
  }
  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = CachedCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's or a descendant's component, depth first; inactive ones only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    // An inactive object ends the search for its whole branch, because its descendants are
    // inactive in the hierarchy too.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  // Lists this object's matches first, then each child's branch in turn.
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // Starts at this object itself and climbs to the root, inactive objects included.
  template <class T> T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Set when Destroy has been asked for; the object goes at the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  bool keptAcrossLoads() const { return keptAcrossLoads_; }

 private:
  friend class Scene;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component, unsigned frameHooks);
  void OnParentChanged();
  void RefreshActiveInHierarchy();
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = CachedCast<T>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  Scene& scene_;
  Transform transform_;
  // Declared after transform_, so the components are destroyed first and the transform still
  // exists while their destructors run.
  std::vector<std::unique_ptr<Component>> components_;
  // Both flags start true, which is right for an active object without a parent; SetActive(true)
  // on a new object therefore does nothing.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool keptAcrossLoads_ = false;
  bool doomed_ = false;  // destroyed, freed at the end of the frame
};

}  // namespace pr
