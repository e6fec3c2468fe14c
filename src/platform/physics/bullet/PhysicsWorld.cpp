/*
 * Keeps Bullet's worlds and the collider grid in step with the game's objects. Every registered
 * collider has an entry whose role (static, body, follower or mover) decides its Bullet object and
 * collision groups. Poses flow from the game into the entries through SyncAll, then through
 * Bullet's step, and back to the objects through WriteBackBodies before contacts are delivered. A
 * change that cannot be made in place removes the entry and adds it again under the same order
 * number, so a reference to an entry may dangle after a sync.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace pr {
namespace {

// Sizes get a small lower limit, so a collider scaled to zero still gives Bullet a usable shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(1e-3f, s.radius));
    case ColliderShape::Kind::Capsule: {
      float r = std::max(1e-3f, s.radius);
      // Bullet's capsule height runs between the cap centres: radius 0.5 and halfSegment 0.5 give
      // height 1 and a total length of 2.
      float h = 2 * s.halfSegment;
      Vec3 e = s.halfExtents;
      // The longest half extent tells the capsule's axis. The plain Bullet capsule below stands
      // along Y and also serves one without a straight part.
      if (s.halfSegment > 0 && e.x > e.y && e.x > e.z) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.halfSegment > 0 && e.z > e.y && e.z > e.x) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Box: {
      Vec3 e = s.halfExtents;
      auto box =
          std::make_unique<btBoxShape>(btVector3(std::max(1e-3f, e.x), std::max(1e-3f, e.y), std::max(1e-3f, e.z)));
      // Bullet's margin sits inside the box; keep it smaller than thin boards.
      float thinnest = std::min({e.x, e.y, e.z});
      // A board with a half thickness of 0.02 gets a margin of 0.01.
      if (thinnest < 0.08f) box->setMargin(std::max(1e-3f, thinnest * 0.5f));
      return box;
    }
  }
  return nullptr;
}

// Compares what went into the Bullet shape and leaves out the pose, which PlaceObject can change
// without a rebuild. The comparison is exact, so a NaN makes it false.
bool SameSize(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.radius == b.radius && a.halfSegment == b.halfSegment && a.halfExtents == b.halfExtents;
}

// Trigger flag, layer or surface changed since the entry was made.
[[gnu::always_inline]] inline bool FlagsChanged(const ColliderEntry& e) {
  const Collider& c = *e.collider;
  // AddCollider stores false for a mover whatever isTrigger says; without the same rule here such
  // a mover would be rebuilt on every sync.
  bool trigger = e.role != Role::Mover && c.isTrigger;
  return trigger != e.trigger || (c.gameObject().layer & 31) != e.layer || c.friction != e.friction ||
         c.bounciness != e.bounciness;
}

}  // namespace

// Decides whether Bullet may pair two objects. It replaces Bullet's default filter, so it has to
// test the groups and masks itself before looking at entries and layers.
bool LayerFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  auto* ea = static_cast<ColliderEntry*>(static_cast<btCollisionObject*>(a->m_clientObject)->getUserPointer());
  auto* eb = static_cast<ColliderEntry*>(static_cast<btCollisionObject*>(b->m_clientObject)->getUserPointer());
  if (!ea || !eb) return true;
  // Colliders of one body or mover overlap by design and must not push each other apart.
  if (ea->group && ea->group == eb->group) return false;
  return (matrix_[ea->layer & 31] >> (eb->layer & 31)) & 1u;
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  // At the start every layer collides with every layer.
  std::fill(std::begin(matrix), std::end(matrix), 0xFFFFFFFFu);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(ToBt(gravity));
  // Static colliders get their boxes updated when they move, not every step.
  world.setForceUpdateAllAabbs(false);
  // Triggers never pair in Bullet: moving one must not search its tree for pairs.
  triggerBroadphase.m_deferedcollide = true;
}

PhysicsWorld::Impl::~Impl() {
  for (auto& e : colliders) {
    if (!e) continue;
    // Bullet holds bare pointers to the objects, so they are taken out before the entries are
    // freed.
    RemoveFromBullet(*e);
    // A collider that outlives the world then counts as unregistered.
    e->collider->world_ = nullptr;
  }
  for (auto& b : bodies)
    if (b) b->body->world_ = nullptr;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Destroying the unique_ptr needs the complete Impl, which is known here.
PhysicsWorld::~PhysicsWorld() = default;

// --- Registration ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) { impl_->AddCollider(collider, 0); }
void PhysicsWorld::Remove(Collider& collider) { impl_->RemoveCollider(collider); }

// Registers a body, reusing a free slot if there is one. A body that is already in a world is left
// alone.
void PhysicsWorld::Add(Rigidbody& body) {
  if (body.world_) return;
  Impl& m = *impl_;
  std::uint32_t index;
  if (!m.freeBodies.empty()) {
    index = m.freeBodies.back();
    m.freeBodies.pop_back();
  } else {
    index = static_cast<std::uint32_t>(m.bodies.size());
    m.bodies.emplace_back();
  }
  m.bodies[index] = std::make_unique<BodyEntry>();
  m.bodies[index]->body = &body;
  body.world_ = this;
  body.proxy_ = index;
  // Comes last, because AddCollider looks at the body's world_ and slot to decide which collider
  // carries it.
  m.Rebind(body.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.world_ != this) return;
  Impl& m = *impl_;
  std::uint32_t index = body.proxy_;
  // The colliders take their new roles before the body goes; the body keeps its velocity.
  if (m.bodies[index]->collider != kNoIndex) {
    btRigidBody* r = m.colliders[m.bodies[index]->collider]->rigid();
    body.velocity_ = FromBt(r->getLinearVelocity());
    body.angularVelocity_ = FromBt(r->getAngularVelocity());
  }
  // Cleared before Rebind so that the colliders no longer see a body here. The slot is freed after
  // it, because RemoveCollider still writes to the body's entry.
  body.world_ = nullptr;
  m.Rebind(body.gameObject());
  m.bodies[index].reset();
  m.freeBodies.push_back(index);
}

// Creates the entry in a fixed order: role, shape, Bullet object, body settings, insertion,
// velocity, grid. A keepOrder of 0 asks for a new order number; a rebuild passes the old one.
void PhysicsWorld::Impl::AddCollider(Collider& c, std::uint64_t keepOrder) {
  if (c.world_) return;
  std::uint32_t index;
  if (!freeColliders.empty()) {
    index = freeColliders.back();
    freeColliders.pop_back();
  } else {
    index = static_cast<std::uint32_t>(colliders.size());
    colliders.emplace_back();
  }
  colliders[index] = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *colliders[index];
  e.collider = &c;
  e.index = index;
  // Contacts and queries are sorted by this number, so a rebuilt collider must not lose its place.
  e.order = keepOrder ? keepOrder : nextOrder++;
  c.world_ = &owner;
  c.proxy_ = index;

  GameObject& o = c.gameObject();
  e.layer = o.layer & 31;
  if (dynamic_cast<CharacterController*>(&c)) {
    e.role = Role::Mover;
    e.trigger = false;
    e.moving = true;
    // Colliders that ride on the mover get the same group and so do not block it.
    e.group = &o;
  } else {
    e.trigger = c.isTrigger;
    Rigidbody* own = o.GetComponent<Rigidbody>();
    // The first solid collider on the body's own object carries the body. Further ones, and
    // triggers, find the same body in the walk below and follow it.
    if (own && own->world_ == &owner && !e.trigger && bodies[own->proxy_]->collider == kNoIndex) {
      e.role = Role::Body;
      e.body = own->proxy_;
      bodies[e.body]->collider = index;
      e.group = &o;
      e.moving = true;
    } else {
      // Riding on a body or mover above it?
      for (const Transform* t = &o.transform(); t; t = t->parent()) {
        GameObject& above = t->gameObject();
        Rigidbody* rb = above.GetComponent<Rigidbody>();
        auto* cc = above.GetComponent<CharacterController>();
        if ((rb && rb->world_ == &owner) || (cc && cc != &c && cc->world_ == &owner)) {
          e.role = Role::Follow;
          e.group = &above;
          e.moving = true;
          break;
        }
      }
    }
  }
  e.shape = c.WorldShape();
  e.box = e.shape.WorldBounds();
  BuildObject(e);
  if (e.role == Role::Body) {
    BodyEntry& b = *bodies[e.body];
    // Before the insertion, which reads isKinematic and useGravity from the body's entry; Bullet
    // also needs the mass by then to treat the body as dynamic.
    ApplyBodySettings(b, e, true);
  }
  InsertIntoBullet(e);
  if (e.role == Role::Body && !bodies[e.body]->isKinematic) {
    btRigidBody* r = e.rigid();
    // Gives back the velocity RemoveCollider stored, so a rebuild in mid-flight does not stop the
    // body.
    r->setLinearVelocity(ToBt(bodies[e.body]->body->velocity_));
    r->setAngularVelocity(ToBt(bodies[e.body]->body->angularVelocity_));
  }
  e.cells = grid.CellsOf(e.box);
  grid.Insert(index, e.cells);
  // What rides on a mover (its own trigger volume too) moves with it from now on.
  if (e.role == Role::Mover && !rebinding) Rebind(o, &c);
}

// Undoes AddCollider. The entry is destroyed here, so callers must read what they still need, such
// as its order, beforehand.
void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  if (c.world_ != &owner) return;
  std::uint32_t index = c.proxy_;
  ColliderEntry& e = *colliders[index];
  if (e.role == Role::Body && e.body != kNoIndex && bodies[e.body]) {
    BodyEntry& b = *bodies[e.body];
    btRigidBody* r = e.rigid();
    // Kept on the body, which answers for itself until another collider carries it.
    b.body->velocity_ = FromBt(r->getLinearVelocity());
    b.body->angularVelocity_ = FromBt(r->getAngularVelocity());
    b.collider = kNoIndex;
  }
  bool mover = e.role == Role::Mover;
  RemoveFromBullet(e);
  // The stored cells, not newly computed ones: they are where the index was inserted.
  grid.Erase(index, e.cells);
  colliders[index].reset();
  freeColliders.push_back(index);
  c.world_ = nullptr;
  // After world_ is cleared, so the riders no longer find a mover above them and take another
  // role.
  if (mover && !rebinding) Rebind(c.gameObject(), &c);
}

void PhysicsWorld::Impl::Rebind(const GameObject& root, const Collider* except) {
  // Every collider at or under `root` takes its role again, keeping its place in the order.
  // Inactive ones too: a body leaving with its deactivated object still hands its collider back.
  bool outer = !rebinding;
  // While this is set, adding or removing a mover does not start another Rebind; the outermost
  // call clears it.
  rebinding = true;
  for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
    if (c->world_ != &owner || c == except) continue;
    std::uint64_t order = colliders[c->proxy_]->order;
    // The slot just freed is the next one handed out, so the collider normally returns to its old
    // index and pairs that name it stay valid.
    RemoveCollider(*c);
    AddCollider(*c, order);
  }
  if (outer) rebinding = false;
}

// Makes a rigid body for solids that can move and a plain collision object for static colliders
// and triggers.
void PhysicsWorld::Impl::BuildObject(ColliderEntry& e) {
  e.btShape = MakeShape(e.shape);
  bool solidMoving = !e.trigger && e.role != Role::Static;
  if (solidMoving) {
    // Mass 0 for now; ApplyBodySettings gives a dynamic body its real mass.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.btShape.get());
    auto rigid = std::make_unique<btRigidBody>(info);
    // Followers and movers are placed by the game, so Bullet treats them as kinematic and keeps
    // them awake.
    if (e.role != Role::Body) {
      rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rigid->setActivationState(DISABLE_DEACTIVATION);
    }
    e.object = std::move(rigid);
  } else {
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.btShape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e.object->setCollisionFlags(flags);
    // Bullet redoes the box of every active object each step: a static one sleeps, and PlaceObject
    // updates its box when it moves.
    e.object->setActivationState(ISLAND_SLEEPING);
  }
  // LayerFilter finds the entry through this pointer. Entries are allocated singly, so the address
  // holds when the list grows.
  e.object->setUserPointer(&e);
  e.friction = e.collider->friction;
  e.bounciness = e.collider->bounciness;
  e.object->setFriction(e.friction);
  e.object->setRestitution(e.bounciness);
  e.object->setWorldTransform(btTransform(ToBt(e.shape.rotation), ToBt(e.shape.center)));
  // Bullet measures a kinematic body's velocity from this pose; left at the origin, the first step
  // would show a huge jump.
  if (btRigidBody* r = e.rigid()) r->setInterpolationWorldTransform(e.object->getWorldTransform());
}

// The groups keep out needless pairs: static and kinematic solids meet dynamic ones alone, and
// triggers get mask 0 in their own world.
void PhysicsWorld::Impl::InsertIntoBullet(ColliderEntry& e) {
  if (e.trigger) {
    triggers.addCollisionObject(e.object.get(), kGroupTrigger, 0);
  } else if (e.role == Role::Static) {
    world.addCollisionObject(e.object.get(), kGroupStatic, kGroupDynamic);
  } else if (e.role == Role::Body && !bodies[e.body]->isKinematic) {
    world.addRigidBody(e.rigid(), kGroupDynamic, kGroupDynamic | kGroupStatic | kGroupKinematic);
    if (!bodies[e.body]->useGravity) e.rigid()->setGravity(btVector3(0, 0, 0));
  } else {
    world.addRigidBody(e.rigid(), kGroupKinematic, kGroupDynamic);
  }
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderEntry& e) {
  if (!e.object) return;
  if (btRigidBody* r = e.rigid()) {
    // Takes the body off the dynamics world's own list as well, which needs this call for rigid
    // bodies.
    world.removeRigidBody(r);
  } else {
    WorldOf(e).removeCollisionObject(e.object.get());
  }
}

// --- Poses -------------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncAll() {
  Transform::StableReads stable;  // the sync only reads poses
  // By index, because SyncEntry may rebuild an entry, which empties and refills its slot.
  for (std::size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]) SyncEntry(*colliders[i]);
}

void PhysicsWorld::Impl::SyncEntry(ColliderEntry& e) {
  Collider& c = *e.collider;
  // Asked for first, since it may make a new shape and so change the count compared below.
  const ColliderShape& s = c.Shape();
  // Most colliders stand still: the collider made no new shape since ours was found current.
  if (e.role != Role::Body && c.shapesMade() == e.shapeSeen && !FlagsChanged(e)) return;
  Resync(e, s);
}

// Brings one entry up to date in the cheapest way that works: settings alone, a new pose, or a
// full rebuild when size, flags or the kinematic state changed.
void PhysicsWorld::Impl::Resync(ColliderEntry& e, const ColliderShape& s) {
  Collider& c = *e.collider;
  bool rebuild = FlagsChanged(e) || !SameSize(s, e.shape);
  if (e.role == Role::Body) {
    BodyEntry& b = *bodies[e.body];
    rebuild = rebuild || b.isKinematic != b.body->isKinematic;
    if (!rebuild) ApplyBodySettings(b, e, false);
  }
  if (rebuild) {
    // Read before RemoveCollider destroys the entry; after these calls `e` is gone, hence the
    // return.
    std::uint64_t order = e.order;
    RemoveCollider(c);
    AddCollider(c, order);
    return;
  }
  // Placing a dynamic body wakes it, so this is skipped when the pose is exactly the same.
  if (!(s.center == e.shape.center && s.rotation == e.shape.rotation)) PlaceObject(e, s);
  // A shape with a NaN never equals itself: it is compared (and placed) again every time.
  if (SameSize(e.shape, e.shape) && e.shape.center == e.shape.center && e.shape.rotation == e.shape.rotation)
    e.shapeSeen = c.shapesMade();
}

void PhysicsWorld::Impl::PlaceObject(ColliderEntry& e, const ColliderShape& s) {
  btTransform pose(ToBt(s.rotation), ToBt(s.center));
  e.object->setWorldTransform(pose);
  if (btRigidBody* r = e.rigid()) {
    // A kinematic body keeps its old interpolation pose, from which Bullet derives its velocity:
    // 0.1 metres in a step of 0.02 seconds is 5 metres per second.
    if (e.role == Role::Body && !bodies[e.body]->isKinematic) {
      // Moved by game code: a teleport.
      r->setInterpolationWorldTransform(pose);
      r->activate(true);
    }
  }
  // Needed because the automatic box update is off for objects that are not active.
  WorldOf(e).updateSingleAabb(e.object.get());
  e.shape = s;
  e.box = s.WorldBounds();
  ColliderGrid::Cells cells = grid.CellsOf(e.box);
  // Small moves mostly stay in the same cells and leave the grid untouched.
  if (!(cells == e.cells)) {
    std::uint32_t index = e.index;
    grid.Erase(index, e.cells);
    e.cells = cells;
    grid.Insert(index, e.cells);
  }
}

// Copies the poses Bullet computed to the game's objects. Kinematic bodies are skipped because the
// game places them, sleeping ones because they have not moved.
void PhysicsWorld::Impl::WriteBackBodies() {
  for (auto& slot : bodies) {
    if (!slot || slot->collider == kNoIndex || slot->isKinematic) continue;
    ColliderEntry& e = *colliders[slot->collider];
    btRigidBody* r = e.rigid();
    if (!r->isActive()) continue;
    const btTransform& pose = r->getWorldTransform();
    Quat rotation = FromBt(pose.getRotation()).Normalized();
    Vec3 centre = FromBt(pose.getOrigin());
    Transform& t = e.collider->transform();
    // Bullet's origin is the collider's centre, not the object's. With centre (0,1,0), scale 2 and
    // no rotation the offset is (0,2,0), so a Bullet body at height 5 puts the object at 3.
    Vec3 offset = rotation * Scale(e.collider->center, t.lossyScale());
    t.SetRotation(rotation);
    t.SetPosition(centre - offset);
    // Read back through the transform instead of taken from Bullet's pose: rounding may differ,
    // and the next SyncEntry would take the difference for a teleport.
    ColliderShape s = e.collider->WorldShape();
    e.shape = s;
    e.box = s.WorldBounds();
    ColliderGrid::Cells cells = grid.CellsOf(e.box);
    if (!(cells == e.cells)) {
      grid.Erase(slot->collider, e.cells);
      e.cells = cells;
      grid.Insert(slot->collider, e.cells);
    }
  }
}

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

// --- The step ----------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float seconds) {
  Impl& m = *impl_;
  m.SyncAll();
  for (auto& b : m.bodies) {
    if (!b || b->collider == kNoIndex) continue;
    ColliderEntry& e = *m.colliders[b->collider];
    // Saved before the solver changes them, so that collision reports can give the speed at
    // impact.
    e.stepVelocity = FromBt(e.rigid()->getLinearVelocity());
    e.stepAngularVelocity = FromBt(e.rigid()->getAngularVelocity());
  }
  // Zero substeps makes Bullet take one step of exactly this length, without splitting or saving
  // up time.
  m.world.stepSimulation(seconds, 0);
  m.WriteBackBodies();
  // What rides on a body moved with it.
  for (std::size_t i = 0; i < m.colliders.size(); ++i)
    if (m.colliders[i] && m.colliders[i]->role == Role::Follow) m.SyncEntry(*m.colliders[i]);
  // Last, so callbacks see the final poses and are free to change the world.
  m.DeliverContacts();
}

void PhysicsWorld::BeforeUpdate(float) { impl_->SyncAll(); }

// --- Settings ----------------------------------------------------------------------------------

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

// Sets each carried dynamic body directly as well, since Bullet's world passes new gravity to
// active bodies alone and sleeping ones would keep the old value.
void PhysicsWorld::SetGravity(Vec3 g) {
  Impl& m = *impl_;
  m.gravity = g;
  m.world.setGravity(ToBt(g));
  for (auto& b : m.bodies)
    if (b && b->collider != kNoIndex && !b->isKinematic && b->useGravity)
      m.colliders[b->collider]->rigid()->setGravity(ToBt(g));
}

// Changes both rows of the matrix so that the answer is the same from either side: layers 2 and 5
// touch bit 5 of row 2 and bit 2 of row 5. Layers out of range are ignored.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  Impl& m = *impl_;
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  std::uint32_t before = m.matrix[a];
  if (ignore) {
    m.matrix[a] &= ~(1u << b);
    m.matrix[b] &= ~(1u << a);
  } else {
    m.matrix[a] |= 1u << b;
    m.matrix[b] |= 1u << a;
  }
  // The rows change together, so comparing one is enough to skip the costly reinsertion.
  if (before == m.matrix[a]) return;
  // Bullet keeps pairs it already found: put the solids back in so it filters them afresh.
  for (auto& e : m.colliders) {
    // Triggers have no pairs in Bullet; FindTriggerPairs reads the matrix anew each step.
    if (!e || e->trigger) continue;
    m.RemoveFromBullet(*e);
    m.InsertIntoBullet(*e);
  }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

// Freed slots stay in the list for reuse: 5 slots with 2 free are 3 colliders.
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size() - impl_->freeColliders.size(); }

std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size() - impl_->freeBodies.size(); }

}  // namespace pr
