/*
 * Owns the scene's objects and drives their components through Awake, OnEnable, Start, the frame
 * hooks, OnDisable and OnDestroy. Register files a new component in the creation-ordered lists,
 * then awakens it at once, queues it until the outermost build closes, or leaves it until its
 * object becomes active. Destruction has two halves: FlushDestroys and UnloadAll run the hooks and
 * set destroyed_ or doomed_, then Reap drops the raw pointers and frees the memory. Between the
 * two, the lists still hold destroyed components, so code walking them has to test the flags.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace pr {

Scene::~Scene() {
  // Tear down without hooks: the engine is going away.
  for (auto& o : objects_) o->transform_.children_.clear();
  objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // keepWorld is false, so the untouched local pose now counts from the parent: under a parent at
  // (5, 0, 0) the object starts at (5, 0, 0).
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  BeginConstruction();
  GameObject& o = prefab(*this);
  if (parent) o.transform().SetParent(parent, false);
  // Position and rotation are world values converted through the parent, so they come after
  // SetParent. They also come before EndConstruction, so that Awake already sees the final pose.
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  EndConstruction();
  return o;
}

void Scene::Register(Component& c) {
  components_.push_back(&c);
  if (c.frameHooks_ & kFixedUpdateHook) fixedUpdaters_.push_back(&c);
  if (c.frameHooks_ & kUpdateHook) updaters_.push_back(&c);
  if (c.frameHooks_ & kLateUpdateHook) lateUpdaters_.push_back(&c);
  if (c.frameHooks_ & kVisibilityHooks) ++visibilityListenerChanges_;
  if (constructing()) {
    pendingAwake_.push_back(Ref<Component>(c));
  } else if (c.owner_->activeInHierarchy()) {
    Awaken(c);
  }
}

// Awake may itself instantiate, which closes a nested build here. With A and B pending and A's
// Awake building C, the inner call skips A (awakened_ is already set), awakens B and C and clears
// the list, so the outer loop then ends.
void Scene::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // Awake may build more; take the list by index.
  for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i].get();
    // Components of an inactive object are dropped from the list un-awakened; OnActivated awakens
    // them later.
    if (c && !c->awakened_ && !c->destroyed_ && c->owner_->activeInHierarchy()) Awaken(*c);
  }
  pendingAwake_.clear();
}

void Scene::Awaken(Component& c) {
  c.awakened_ = true;
  c.Awake();
  if (c.destroyed_) return;
  // Disabled components are listed too; RunStarts passes over them until they are enabled.
  unstarted_.push_back(Ref<Component>(c));
  if (c.enabled_ && c.owner_->activeInHierarchy()) EnableComponent(c);
}

// enableCalled_ pairs each OnEnable with one OnDisable. It flips before the hook runs, so a hook
// that asks for the same change again does nothing.
void Scene::EnableComponent(Component& c) {
  if (c.enableCalled_) return;
  c.enableCalled_ = true;
  c.OnEnable();
}

void Scene::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Scene::OnActivated(GameObject& o) {
  if (constructing()) return;  // created when the build closes
  // A component added by one of these hooks is awakened by Register, so the count is fixed up
  // front. The loop stops if a hook deactivates the object again.
  std::size_t count = o.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *o.components_[i];
    if (!o.activeInHierarchy_) break;
    if (!c.awakened_) {
      Awaken(c);
    } else if (c.enabled_) {
      EnableComponent(c);
    }
  }
}

void Scene::OnDeactivated(GameObject& o) {
  Scheduler& scheduler = engine_.scheduler();
  for (auto& c : o.components_) {
    DisableComponent(*c);
    scheduler.StopAll(c.get());
    scheduler.CancelAll(c.get());
  }
}

void Scene::RunStarts() {
  // The size is read again on each turn, so a component awakened by a Start is started in this
  // same pass.
  for (std::size_t i = 0; i < unstarted_.size(); ++i) {
    Component* c = unstarted_[i].get();
    if (!c || c->started_ || c->destroyed_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  unstarted_.erase(std::remove_if(unstarted_.begin(), unstarted_.end(),
                                  [](const Ref<Component>& r) { return !r || r->started_; }),
                   unstarted_.end());
}

std::vector<Component*>* Scene::HookList(void (Component::*hook)()) {
  if (hook == &Component::FixedUpdate) return &fixedUpdaters_;
  if (hook == &Component::Update) return &updaters_;
  if (hook == &Component::LateUpdate) return &lateUpdaters_;
  return nullptr;
}

void Scene::ForEachRunning(void (Component::*hook)()) {
  // Components that keep the empty base hook are skipped; one added during the walk waits a frame.
  std::vector<Component*>* list = HookList(hook);
  if (!list) list = &components_;
  std::size_t count = list->size();
  // A hook may append to the list and reallocate it, hence the index. Reap shrinks it, so
  // FlushDestroys and UnloadAll must not be called during this walk.
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = (*list)[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) (c->*hook)();
  }
}

void Scene::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(object), Time::Now() + delay});
    return;
  }
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyQueue_.push_back(Ref<GameObject>(object));
}

// Duplicates are not filtered here: on the second turn destroyed_ is set and the owner no longer
// holds the component, so nothing happens.
void Scene::Destroy(Component& component) { componentDestroyQueue_.push_back(Ref<Component>(component)); }

void Scene::KeepAcrossLoads(GameObject& object) {
  // Only whole trees survive: keep the root.
  Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  t->gameObject().keptAcrossLoads_ = true;
}

void Scene::FlushDestroys(double now) {
  // The tolerance absorbs rounding: a destroy due at 2.0 runs when now is 1.9999999995. Destroy
  // only queues the object, so this list does not change during the walk.
  for (auto& d : delayedDestroys_)
    if (d.object && now >= d.due - 1e-9) Destroy(*d.object);
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [&](const DelayedDestroy& d) { return !d.object || d.object->destroyPending_; }),
                         delayedDestroys_.end());
  // A destroy hook may ask for more destroys: drain until empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Each queue is moved to a local first, because the hooks may push onto the member while the
    // batch is being walked.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : components)
      if (Component* c = r.get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objects)
      if (GameObject* o = r.get()) DestroyNow(*o);
  }
  Reap();
}

// Marks the component before any hook runs, so a repeated call returns at once. One that was never
// awakened gets neither OnDisable nor OnDestroy.
void Scene::RetireComponent(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.frameHooks_ & kVisibilityHooks) ++visibilityListenerChanges_;
  DisableComponent(c);
  if (c.awakened_) c.OnDestroy();
  engine_.scheduler().StopAll(&c);
  engine_.scheduler().CancelAll(&c);
  needsReap_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
  RetireComponent(c);
  auto& owned = c.owner_->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != owned.end()) {
    // The memory must outlive this call: components_ and the hook lists point at it until Reap.
    graveyard_.push_back(std::move(*it));
    owned.erase(it);
  }
}

void Scene::DestroyNow(GameObject& o) {
  if (o.doomed_) return;
  // Children go first, then this object's components; memory goes in Reap.
  std::vector<Transform*> children = o.transform_.children();
  // Walks a copy, since each child erases itself from this object's children_.
  for (Transform* child : children) DestroyNow(child->gameObject());
  for (std::size_t i = 0; i < o.components_.size(); ++i) RetireComponent(*o.components_[i]);
  o.doomed_ = true;
  if (Transform* parent = o.transform_.parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o.transform_), siblings.end());
    o.transform_.parent_ = nullptr;
  }
  o.transform_.children_.clear();
  needsReap_ = true;
}

const std::vector<Scene::TypeMatch>& Scene::Matches(const void* type, void* (*cast)(Component*)) const {
  auto index = std::find_if(typeIndexes_.begin(), typeIndexes_.end(), [&](const TypeIndex& i) { return i.type == type; });
  if (index == typeIndexes_.end()) index = typeIndexes_.insert(typeIndexes_.end(), TypeIndex{type, cast, 0, {}});
  // Only components added since the last search are cast: with 100 scanned and 3 new, 3 casts. The
  // returned reference lasts until another type is first searched for, which may move the indexes.
  for (; index->scanned < components_.size(); ++index->scanned) {
    Component* c = components_[index->scanned];
    if (void* t = cast(c)) index->matches.push_back({c, t});
  }
  return index->matches;
}

void Scene::Reap() {
  if (!needsReap_) return;
  needsReap_ = false;
  for (TypeIndex& index : typeIndexes_) {
    // Must run before components_ is compacted. If 6 were scanned and 2 of those are destroyed,
    // scanned becomes 4, the place where the unscanned ones will begin.
    index.scanned = static_cast<std::size_t>(
        std::count_if(components_.begin(), components_.begin() + static_cast<std::ptrdiff_t>(index.scanned),
                      [](Component* c) { return !c->destroyed_; }));
    std::erase_if(index.matches, [](const TypeMatch& m) { return m.component->destroyed_; });
  }
  // The pointer lists are cleaned before the objects and graveyard are freed, because the test
  // reads destroyed_ through each pointer.
  for (auto* list : {&components_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
    list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return c->destroyed_; }), list->end());
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->doomed_; }),
                 objects_.end());
  graveyard_.clear();
}

void Scene::UnloadAll() {
  // Roots are gathered first because destroy hooks may add to objects_ while they run.
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (!o->transform_.parent() && !o->keptAcrossLoads_) roots.push_back(Ref<GameObject>(*o));
  for (auto& r : roots)
    if (GameObject* o = r.get()) DestroyNow(*o);
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  delayedDestroys_.clear();
  pendingAwake_.clear();
  Reap();
}

GameObject* Scene::Find(std::string_view name) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
  return out;
}

}  // namespace pr
