/*
 * Hands new components to the scene and keeps the cached activeInHierarchy_ flag up to date. A
 * change of the object's own flag or of its parent recomputes the cached flag, tells the scene,
 * then moves on to the children.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace pr {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component, unsigned frameHooks) {
  // The owner and hook bits are set before Register, so the scene receives a component that can
  // already reach its object.
  component->owner_ = this;
  component->frameHooks_ = frameHooks;
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_.Register(c);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged result ends the walk, since the children depend on this flag: activating a child
  // under an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    scene_.OnActivated(*this);
  } else {
    scene_.OnDeactivated(*this);
  }
  // Children copy, since a hook may re-parent.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

}  // namespace pr
