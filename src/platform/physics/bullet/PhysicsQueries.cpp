// Scene queries: sphere overlap through our grid, ray casts through Bullet, and the static solids
// for the navigation bake.
#include <algorithm>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace pr {
namespace {

constexpr float kLongestRay = 10000.0f;  // metres: "infinite" rays stop here

// Bit n of the mask stands for layer n: mask 4 accepts layer 2, since 4 >> 2 is 1.
bool Wanted(const ColliderEntry& e, LayerMask mask, bool hitTriggers) {
  return ((mask >> e.layer) & 1u) && (hitTriggers || !e.trigger);
}

// Gathers ray hits from Bullet, either the nearest one or all of them. One collector can serve
// several rayTest calls, as its closest fraction and its list carry over.
struct RayCollector : btCollisionWorld::RayResultCallback {
  RayCollector(const PhysicsWorld::Impl& w, LayerMask m, bool t, bool first)
      : world(w), mask(m), triggers(t), firstOnly(first) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const ColliderEntry* e = world.EntryOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return e && Wanted(*e, mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet may give the normal in the object's own frame; it is rotated into the world here.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Found f{r.m_hitFraction, world.EntryOf(r.m_collisionObject), FromBt(n)};
    m_collisionObject = r.m_collisionObject;
    if (firstOnly) {
      // A later hit replaces the stored one when it is nearer or equally near, so the list holds
      // one entry at most.
      if (r.m_hitFraction <= m_closestHitFraction) {
        m_closestHitFraction = r.m_hitFraction;
        found.assign(1, f);
      }
    } else {
      found.push_back(f);
    }
    // Bullet shortens the ray to the returned fraction. When all hits are wanted it stays at its
    // starting value of 1, so colliders further along are still tested.
    return m_closestHitFraction;
  }

  struct Found {
    float fraction;
    ColliderEntry* entry;
    Vec3 normal;
  };
  const PhysicsWorld::Impl& world;
  LayerMask mask;
  bool triggers;
  bool firstOnly;
  std::vector<Found> found;
};

}  // namespace

// The grid gives candidates near the sphere's box and the exact shape decides; a shape that just
// touches counts.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask layerMask, bool hitTriggers) {
  Impl& m = *impl_;
  // Written this way round so that a NaN radius is turned away along with negative ones.
  if (!(radius >= 0)) return {};
  // Game code may have moved objects since the last sync, and both the grid and the shapes must
  // show it.
  m.SyncAll();
  Vec3 r{radius, radius, radius};
  std::vector<std::pair<std::uint64_t, Collider*>> found;
  m.grid.Query({center - r, center + r}, [&](std::uint32_t i) {
    const ColliderEntry* e = m.colliders[i].get();
    if (!e || !Wanted(*e, layerMask, hitTriggers)) return;
    if ((e->shape.ClosestPoint(center) - center).SqrLength() <= radius * radius)
      found.emplace_back(e->order, e->collider);
  });
  // The grid's visiting order depends on cells and slots; sorting by registration order gives a
  // repeatable result.
  std::sort(found.begin(), found.end());
  std::vector<Collider*> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// Returns hits sorted from near to far, with equal distances in registration order. firstOnly
// leaves at most one.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                                 bool hitTriggers, bool firstOnly) {
  Impl& m = *impl_;
  m.SyncAll();
  Vec3 dir = ray.direction.Normalized();
  float length = std::min(maxDistance, kLongestRay);
  std::vector<RaycastHit> hits;
  // A zero direction gives no ray. The negated comparison also catches a NaN distance.
  if (dir.SqrLength() == 0 || !(length > 0)) return hits;
  btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
  RayCollector collector(m, layerMask, hitTriggers, firstOnly);
  m.world.rayTest(from, to, collector);
  // Triggers live in a Bullet world of their own. With firstOnly, a trigger replaces a solid hit
  // found above unless it lies further away.
  if (hitTriggers) m.triggers.rayTest(from, to, collector);
  std::sort(collector.found.begin(), collector.found.end(), [](const auto& a, const auto& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->order < b.entry->order;
  });
  for (const auto& f : collector.found) {
    RaycastHit h;
    h.collider = f.entry->collider;
    // The direction has length 1, so a fraction of 0.25 on a 40 metre ray is 10 metres.
    h.distance = f.fraction * length;
    h.point = ray.origin + dir * h.distance;
    h.normal = f.normal.Normalized();
    hits.push_back(h);
  }
  return hits;
}

// Describes each shape by its centre, rotation and half extents, so a sphere is given as the cube
// around it.
std::vector<SolidBox> PhysicsWorld::StaticSolidBoxes(LayerMask layerMask) {
  Impl& m = *impl_;
  m.SyncAll();
  std::vector<std::pair<std::uint64_t, SolidBox>> found;
  for (const auto& e : m.colliders) {
    // Colliders that ride on a body or mover have another role and are left out, even while they
    // stand still.
    if (!e || e->role != Role::Static || e->trigger || !((layerMask >> e->layer) & 1u)) continue;
    SolidBox box;
    box.center = e->shape.center;
    box.rotation = e->shape.rotation;
    box.halfExtents = e->shape.halfExtents;
    box.layer = e->layer;
    box.collider = e->collider;
    found.emplace_back(e->order, box);
  }
  // Registration order, so the result does not depend on which slots were reused.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SolidBox> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace pr
