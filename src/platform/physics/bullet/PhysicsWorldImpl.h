#pragma once
// Private to the physics folder: the Bullet world behind PhysicsWorld and the records it keeps per
// collider and body. Never included by a public header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ColliderGrid.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace pr {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

constexpr std::uint32_t kNoIndex = 0xFFFFFFFFu;

/// Out of play for contacts and moves: inactive, or it or an ancestor is about to be destroyed.
inline bool Gone(const GameObject& o) {
  if (!o.activeInHierarchy()) return true;
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (t->gameObject().destroyPending()) return true;
  return false;
}

// Bullet filter groups: who may pair in Bullet's broadphase. Triggers never pair there.
enum FilterGroup : int {
  kGroupDynamic = 1,
  kGroupStatic = 2,
  kGroupKinematic = 4,
  kGroupTrigger = 16,
};

/// How a collider takes part.
enum class Role : std::uint8_t {
  Static,  // no body or mover above it: stands still unless its transform moves it
  Body,    // the solid shape of the Rigidbody on its own object
  Follow,  // rides on a body or mover above it: moved by its transform
  Mover,   // a CharacterController
};

struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint32_t index = 0;  // its slot in the world's list
  std::uint64_t order = 0;  // registration sequence: the order contacts are handed out in
  Role role = Role::Static;
  bool trigger = false;
  bool moving = false;  // not static: looks for trigger overlaps itself
  int layer = 0;
  float friction = 0, bounciness = 0;
  const GameObject* group = nullptr;       // colliders of one body or mover never touch each other
  std::uint32_t body = kNoIndex;           // the BodyEntry when role is Body
  ColliderShape shape;                     // where it was at the last sync
  std::uint64_t shapeSeen = 0;             // the collider's shapesMade() when `shape` was last found current
  Bounds box;                              // world box of `shape`
  Vec3 stepVelocity, stepAngularVelocity;  // a dynamic body's, before the step: impact speeds
  ColliderGrid::Cells cells;
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body, Follow solids and movers
  btRigidBody* rigid() const { return btRigidBody::upcast(object.get()); }
};

struct BodyEntry {
  Rigidbody* body = nullptr;
  std::uint32_t collider = kNoIndex;  // the ColliderEntry that shapes it, if any
  // Settings last given to Bullet, so changed fields are picked up at the next sync.
  float mass = -1, drag = -1, angularDrag = -1;
  bool useGravity = true, isKinematic = false, freezeRotation = false;
};

/// A pair of colliders by registration order (lo < hi), with where to find them.
struct ContactPair {
  std::uint64_t lo = 0, hi = 0;
  std::uint32_t a = 0, b = 0;  // entries of lo and hi
  Vec3 point, normal;          // collisions: a contact point, normal from b towards a
  Vec3 velocityA, velocityB;
  bool operator<(const ContactPair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
  bool SamePair(const ContactPair& o) const { return lo == o.lo && hi == o.hi; }
};

class LayerFilter : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const std::uint32_t* matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const std::uint32_t* matrix_;
};

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  btCollisionWorld& WorldOf(const ColliderEntry& e) { return e.trigger ? triggers : world; }
  ColliderEntry* EntryOf(const btCollisionObject* object) const {
    return object ? static_cast<ColliderEntry*>(object->getUserPointer()) : nullptr;
  }
  bool LayersCollide(int a, int b) const { return (matrix[a & 31] >> (b & 31)) & 1u; }
  bool Alive(std::uint32_t index, std::uint64_t order) const {
    return index < colliders.size() && colliders[index] && colliders[index]->order == order;
  }

  btRigidBody* RigidOf(const Rigidbody& body) const;
  // Registration (PhysicsWorld.cpp).
  void AddCollider(Collider& collider, std::uint64_t keepOrder);
  void RemoveCollider(Collider& collider);
  void Rebind(const GameObject& root, const Collider* except = nullptr);
  void BuildObject(ColliderEntry& e);
  void InsertIntoBullet(ColliderEntry& e);
  void RemoveFromBullet(ColliderEntry& e);
  void ApplyBodySettings(BodyEntry& b, ColliderEntry& e, bool force);
  // Poses (PhysicsWorld.cpp).
  void SyncAll();
  void SyncEntry(ColliderEntry& e);
  void Resync(ColliderEntry& e, const ColliderShape& s);
  void PlaceObject(ColliderEntry& e, const ColliderShape& s);
  void WriteBackBodies();
  // Contacts (PhysicsContacts.cpp).
  void FindTriggerPairs(std::vector<ContactPair>& out);
  void FindTouchingPairs(std::vector<ContactPair>& out);
  void DeliverContacts();
  /// Room in Bullet's pools for the contact manifolds held at once (a whole autoplayed road needs
  /// two); more would come from the heap. The default, 4096 of each, is 4 MB written through
  /// when a world is made.
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = 512;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return sizes;
  }

  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // Triggers sit in a world of their own: the movers' sweeps and the step never walk past them,
  // and ray casts look in both.
  btCollisionDispatcher triggerDispatcher{&config};
  btDbvtBroadphase triggerBroadphase;
  btCollisionWorld triggers{&triggerDispatcher, &triggerBroadphase, &config};
  std::uint32_t matrix[kLayerCount];
  LayerFilter filter{matrix};

  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  std::vector<std::uint32_t> freeColliders;
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::uint32_t> freeBodies;
  std::uint64_t nextOrder = 1;
  bool rebinding = false;  // inside Rebind: a mover taken out and put back leaves the rest alone
  ColliderGrid grid;
  Vec3 gravity{0, -9.81f, 0};
  PhysicsWorld& owner;

  std::vector<ContactPair> triggerPairs;   // overlapping after the last step
  std::vector<ContactPair> touchingPairs;  // solid contacts after the last step
  std::vector<ContactPair> scratch;
  std::vector<std::uint32_t> near;  // grid neighbours of one collider
};

}  // namespace pr
