// The character mover's Move: capsule sweeps through Bullet in three passes (step up, slide along
// what it meets, step back down onto the ground), then the hit reports.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {
namespace {

constexpr int kSlideIterations = 4;

struct SweepHit {
  bool hit = false;
  float distance = 0;  // metres along the sweep
  Vec3 point, normal;
  ColliderEntry* entry = nullptr;
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const PhysicsWorld::Impl& w, const ColliderEntry& s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), self(s), direction((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* e = world.EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    if (!e || e == &self || e->trigger) return false;
    if (self.group && e->group == self.group) return false;
    // Something destroyed this frame no longer stands in the way.
    return world.LayersCollide(self.layer, e->layer) && !e->collider->gameObject().destroyPending();
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching something we move away from (or along) does not stop us.
    if (n.dot(direction) > -1e-4f) return btScalar(1);
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const PhysicsWorld::Impl& world;
  const ColliderEntry& self;
  btVector3 direction;
};

struct HitRecord {
  std::uint32_t index;
  std::uint64_t order;
  Vec3 point, normal;
};

struct MovePass {
  Vec3 end;
  std::uint8_t flags = kCollidedNone;
  std::vector<HitRecord> hits;
  bool climbedSteep = false;
};

class Sweeper {
 public:
  Sweeper(PhysicsWorld::Impl& w, ColliderEntry& s) : world_(w), self_(s) {}

  SweepHit Sweep(Vec3 from, Vec3 delta) const {
    SweepHit h;
    if (delta.SqrLength() < 1e-12f) return h;
    btVector3 a = ToBt(from), b = ToBt(from + delta);
    SweepCallback cb(world_, self_, a, b);
    btTransform start(btQuaternion::getIdentity(), a), end(btQuaternion::getIdentity(), b);
    world_.world.convexSweepTest(static_cast<const btConvexShape*>(self_.btShape.get()), start, end, cb);
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.distance = cb.m_closestHitFraction * delta.Length();
    h.point = FromBt(cb.m_hitPointWorld);
    h.normal = FromBt(cb.m_hitNormalWorld).Normalized();
    h.entry = world_.EntryOf(cb.m_hitCollisionObject);
    return h;
  }

 private:
  PhysicsWorld::Impl& world_;
  ColliderEntry& self_;
};

void Record(MovePass& pass, const SweepHit& h) {
  if (!h.entry) return;
  std::uint32_t index = h.entry->index;
  for (const HitRecord& r : pass.hits)
    if (r.index == index) return;
  pass.hits.push_back({index, h.entry->order, h.point, h.normal});
}

MovePass Slide(const Sweeper& sweeper, const CharacterController& cc, Vec3 start, Vec3 motion, bool allowStep) {
  MovePass pass;
  const float skin = std::max(0.001f, cc.skinWidth);
  const float walkableY = std::cos(Clamp(cc.slopeLimit, 0.0f, 90.0f) * kDeg2Rad) - 1e-4f;
  Vec3 pos = start;
  Vec3 horizontal{motion.x, 0, motion.z};
  bool stepping = allowStep && cc.stepOffset > 0 && horizontal.SqrLength() > 1e-10f;

  // Up: the step height, plus any upward part of the motion.
  float stepUp = stepping ? cc.stepOffset : 0.0f;
  float up = stepUp + std::max(0.0f, motion.y);
  float climbed = 0;
  if (up > 0) {
    SweepHit h = sweeper.Sweep(pos, {0, up, 0});
    climbed = h.hit ? std::max(0.0f, h.distance - skin) : up;
    if (h.hit) {
      Record(pass, h);
      if (motion.y > 0) pass.flags |= kCollidedAbove;
    }
    pos.y += climbed;
  }

  // Sideways: slide along what stops us; walls and steep slopes keep the slide level.
  Vec3 remaining = horizontal;
  for (int i = 0; i < kSlideIterations && remaining.SqrLength() > 1e-10f; ++i) {
    SweepHit h = sweeper.Sweep(pos, remaining);
    if (!h.hit) {
      pos += remaining;
      break;
    }
    float length = remaining.Length();
    Vec3 dir = remaining / length;
    float travel = std::max(0.0f, h.distance - skin);
    pos += dir * travel;
    Record(pass, h);
    Vec3 n = h.normal;
    if (n.y < walkableY) {
      pass.flags |= kCollidedSides;
      n = Vec3{n.x, 0, n.z}.Normalized();
      if (n.SqrLength() == 0) break;
    }
    Vec3 rest = dir * (length - travel);
    remaining = rest - n * Dot(rest, n);
    if (Dot(remaining, horizontal) <= 0) break;
  }

  // Down: undo the step and apply any downward motion, landing on what is below.
  float down = std::min(climbed, stepUp) + std::max(0.0f, -motion.y);
  if (down > 0) {
    SweepHit h = sweeper.Sweep(pos, {0, -(down + 2 * skin), 0});
    if (h.hit && h.distance - skin <= down) {
      pos.y -= std::max(0.0f, h.distance - skin);
      Record(pass, h);
      if (h.normal.y >= walkableY) {
        pass.flags |= kCollidedBelow;
      } else {
        pass.flags |= kCollidedSides;
        if (stepping && pos.y > start.y + 1e-4f) pass.climbedSteep = true;
      }
    } else {
      pos.y -= down;
    }
  }
  pass.end = pos;
  return pass;
}

}  // namespace

CollisionFlags PhysicsWorld::Move(CharacterController& cc, Vec3 motion) {
  Impl& m = *impl_;
  ColliderEntry& self = *m.colliders[cc.proxy_];
  if (motion.Length() < cc.minMoveDistance) return kCollidedNone;
  m.SyncEntry(self);  // the game may have placed it since
  ColliderEntry& entry = *m.colliders[cc.proxy_];
  Vec3 start = entry.shape.center;

  Sweeper sweeper(m, entry);
  MovePass pass = Slide(sweeper, cc, start, motion, true);
  // Stepping must not carry it up a slope too steep to walk.
  if (pass.climbedSteep) pass = Slide(sweeper, cc, start, motion, false);

  Transform& t = cc.transform();
  t.SetPosition(t.position() + (pass.end - start));
  m.PlaceObject(entry, cc.WorldShape());
  cc.flags_ = static_cast<CollisionFlags>(pass.flags);
  float dt = Engine::Current().clock().inFixedStep ? Time::kFixedStep : Time::Delta();
  cc.velocity_ = dt > 0 ? (entry.shape.center - start) / dt : Vec3{};

  // Reported now, while the move is still going on for the game.
  float moved = motion.Length();
  Vec3 direction = moved > 0 ? motion / moved : Vec3{};
  GameObject& o = cc.gameObject();
  for (const HitRecord& r : pass.hits) {
    if (!cc.inWorld()) break;
    if (!m.Alive(r.index, r.order) || Gone(m.colliders[r.index]->collider->gameObject())) continue;
    ControllerHit hit{&cc, m.colliders[r.index]->collider, r.point, r.normal, direction, moved};
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      if (Gone(o) || !m.Alive(r.index, r.order) || Gone(m.colliders[r.index]->collider->gameObject())) break;
      Component& c = *o.components()[i];
      if (c.enabled()) c.OnControllerColliderHit(hit);
    }
  }
  return cc.flags_;
}

}  // namespace pr
