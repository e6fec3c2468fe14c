// Contacts of a physics step: trigger overlaps found in our own grid, solid touches read from
// Bullet's contact manifolds, both compared with the previous step and handed out in order.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace pr {
namespace {

using Kind = ColliderShape::Kind;

// Touching faces count as meeting, so this cheap test does not reject a pair that ShapesOverlap
// would accept at zero distance.
bool BoxesMeet(const Bounds& a, const Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}

// Squared distance between segments p0-p1 and q0-q1.
float SegmentDistanceSquared(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  // Finds the fractions s along p and t along q of the closest points. A segment of almost no
  // length is treated as a point, which keeps the divisions below away from zero.
  Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = d1.SqrLength(), e = d2.SqrLength(), f = Dot(d2, r);
  float s = 0, t = 0;
  if (a <= 1e-12f && e <= 1e-12f) return r.SqrLength();
  if (a <= 1e-12f) {
    t = Clamp01(f / e);
  } else {
    float c = Dot(d1, r);
    if (e <= 1e-12f) {
      s = Clamp01(-c / a);
    } else {
      float b = Dot(d1, d2), denom = a * e - b * b;
      // Closest point of the two unbounded lines, clamped to the first segment. Parallel segments
      // have a denom near zero; any s will do to start from, so 0 is taken.
      s = denom > 1e-12f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end and s is solved again for it. Take p
      // from (0,0,0) to (2,0,0) and q from (1,1,0) to (1,3,0): s is 0.5, t comes out at -0.5 and
      // becomes 0, s stays 0.5, and the squared distance is 1.
      if (t < 0) {
        t = 0;
        s = Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return ((p0 + d1 * s) - (q0 + d2 * t)).SqrLength();
}

// Squared distance from segment a-b to a box (centre, rotation, half extents). The distance to a
// convex set is convex along the segment, so a golden-section search finds its minimum.
float SegmentBoxDistanceSquared(Vec3 a, Vec3 b, const ColliderShape& box) {
  // In the box's own frame the box is axis-aligned, so the nearest point is a clamp per axis.
  Quat inverse = box.rotation.Inverse();
  Vec3 la = inverse * (a - box.center), lb = inverse * (b - box.center);
  Vec3 h = box.halfExtents;
  // Squared distance from the point at fraction t to the box; zero when that point is inside.
  auto outside = [&](float t) {
    Vec3 p = la + (lb - la) * t;
    Vec3 q{Clamp(p.x, -h.x, h.x), Clamp(p.y, -h.y, h.y), Clamp(p.z, -h.z, h.z)};
    return (p - q).SqrLength();
  };
  // With this ratio one of the two probes can be reused after each cut, so a round costs one new
  // distance.
  constexpr float kRatio = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
  float f1 = outside(x1), f2 = outside(x2);
  // Each round keeps about 0.618 of the range, so 32 rounds leave roughly two ten-millionths of
  // the segment. It stops early when both probes lie in the box, as the distance cannot get below
  // zero.
  for (int i = 0; i < 32 && f1 + f2 > 0; ++i) {
    // The function is convex, so the minimum cannot lie beyond the worse probe and that end is cut
    // off.
    if (f1 <= f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - kRatio * (hi - lo);
      f1 = outside(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + kRatio * (hi - lo);
      f2 = outside(x2);
    }
  }
  // The probes approach the ends without reaching them, so both ends are measured too.
  return std::min({f1, f2, outside(0), outside(1)});
}

// Runs Bullet's GJK, with EPA for penetration, on the Bullet shapes and transforms rather than on
// the entries' own shapes. The Bullet objects must therefore already be placed.
bool ConvexOverlap(const ColliderEntry& a, const ColliderEntry& b) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver epa;
  btGjkPairDetector gjk(static_cast<const btConvexShape*>(a.btShape.get()),
                        static_cast<const btConvexShape*>(b.btShape.get()), &simplex, &epa);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = a.object->getWorldTransform();
  input.m_transformB = b.object->getWorldTransform();
  btPointCollector out;
  gjk.getClosestPoints(input, out, nullptr);
  // A pair for which the detector reports nothing counts as overlapping.
  return !out.m_hasResult || out.m_distance <= 0;
}

// Picks the cheapest exact test for the two kinds, comparing squared distances to avoid roots.
// Touching counts as overlap. Spheres go first, so the later branches deal with capsules and boxes
// alone.
bool ShapesOverlap(const ColliderEntry& a, const ColliderEntry& b) {
  const ColliderShape& sa = a.shape;
  const ColliderShape& sb = b.shape;
  if (sa.kind == Kind::Sphere) return (sb.ClosestPoint(sa.center) - sa.center).SqrLength() <= sa.radius * sa.radius;
  if (sb.kind == Kind::Sphere) return (sa.ClosestPoint(sb.center) - sb.center).SqrLength() <= sb.radius * sb.radius;
  if (sa.kind == Kind::Capsule && sb.kind == Kind::Capsule) {
    // Two capsules meet when their inner segments are no further apart than both radii: 0.3 and
    // 0.5 reach 0.8, compared as 0.64.
    float reach = sa.radius + sb.radius;
    return SegmentDistanceSquared(sa.center - sa.axis * sa.halfSegment, sa.center + sa.axis * sa.halfSegment,
                                  sb.center - sb.axis * sb.halfSegment,
                                  sb.center + sb.axis * sb.halfSegment) <= reach * reach;
  }
  if (sa.kind == Kind::Capsule || sb.kind == Kind::Capsule) {
    const ColliderShape& cap = sa.kind == Kind::Capsule ? sa : sb;
    const ColliderShape& box = sa.kind == Kind::Capsule ? sb : sa;
    return SegmentBoxDistanceSquared(cap.center - cap.axis * cap.halfSegment, cap.center + cap.axis * cap.halfSegment,
                                     box) <= cap.radius * cap.radius;
  }
  return ConvexOverlap(a, b);
}

// Puts the pair in registration order, so the same two colliders give the same pair whichever is
// named first. Orders go with the slots because slots are reused.
ContactPair MakePair(std::uint32_t i, const ColliderEntry& a, std::uint32_t j, const ColliderEntry& b) {
  ContactPair p;
  if (a.order < b.order) {
    p.lo = a.order, p.hi = b.order, p.a = i, p.b = j;
  } else {
    p.lo = b.order, p.hi = a.order, p.a = j, p.b = i;
  }
  return p;
}

// Velocity of the collider's material at a world point, for the relative speed in collision
// reports. Static colliders fall through to zero.
Vec3 VelocityAt(const ColliderEntry& e, Vec3 point) {
  if (e.role == Role::Mover) return static_cast<const CharacterController*>(e.collider)->velocity();
  if (const btRigidBody* r = btRigidBody::upcast(e.object.get())) {
    Vec3 arm = point - FromBt(r->getCenterOfMassPosition());
    // Bullet works out a kinematic body's velocity from how far it was moved since the last step.
    if (r->isKinematicObject()) return FromBt(r->getVelocityInLocalPoint(ToBt(arm)));
    // The velocity PhysicsStep saved before solving: by now Bullet has already stopped or bounced
    // the body. A spin of (0,2,0) with an arm of (1,0,0) adds (0,0,-2).
    if (e.role == Role::Body) return e.stepVelocity + Cross(e.stepAngularVelocity, arm);
  }
  return {};
}

template <class F>
void CallOn(GameObject& o, F&& call) {
  // By index: a callback may add components.
  for (std::size_t i = 0; i < o.components().size(); ++i) {
    // Checked before each component, since the previous callback may have destroyed the object.
    if (Gone(o)) return;
    Component& c = *o.components()[i];
    if (c.enabled()) call(c);
  }
}

// A collider's object hears of its contacts, and so does the object of the body it rides on.
template <class F>
void Broadcast(Collider& c, F&& call) {
  GameObject& o = c.gameObject();
  Rigidbody* body = c.attachedRigidbody();
  CallOn(o, call);
  if (body && &body->gameObject() != &o) CallOn(body->gameObject(), call);
}

// Sorted lists: what is in `now` and not in `before`.
void Added(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now, std::vector<ContactPair>& out) {
  // Walks both lists once, which works because they are sorted the same way. With before {1-2,
  // 1-3} and now {1-3, 2-4} the result is {2-4}; swapping the two arguments gives what has ended.
  out.clear();
  std::size_t i = 0;
  for (const ContactPair& p : now) {
    while (i < before.size() && before[i] < p) ++i;
    if (i < before.size() && before[i].SamePair(p)) continue;
    out.push_back(p);
  }
}

}  // namespace

// Searches from moving colliders, so two static ones are not reported even if they overlap. Tests
// run from cheap to dear: flags, order, group, layers, boxes, then exact shapes.
void PhysicsWorld::Impl::FindTriggerPairs(std::vector<ContactPair>& out) {
  out.clear();
  for (std::uint32_t i = 0; i < colliders.size(); ++i) {
    ColliderEntry* m = colliders[i].get();
    if (!m || !m->moving) continue;
    near.clear();
    grid.Query(m->cells, [this](std::uint32_t j) { near.push_back(j); });  // the cells of its box
    for (std::uint32_t j : near) {
      if (j == i) continue;
      ColliderEntry* c = colliders[j].get();
      if (!c || (!m->trigger && !c->trigger)) continue;
      // When both move, the one with the lower order reports the pair, so it is listed once.
      if (c->moving && c->order < m->order) continue;  // that side finds the pair
      // Parts that belong to the same body or mover do not trigger each other.
      if (m->group && m->group == c->group) continue;
      if (!LayersCollide(m->layer, c->layer) || !BoxesMeet(m->box, c->box)) continue;
      if (ShapesOverlap(*m, *c)) out.push_back(MakePair(i, *m, j, *c));
    }
  }
  std::sort(out.begin(), out.end());
}

// Reduces each manifold to its deepest point, the one with the smallest distance; negative means
// penetration.
void PhysicsWorld::Impl::FindTouchingPairs(std::vector<ContactPair>& out) {
  out.clear();
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    int points = manifold->getNumContacts();
    if (points == 0) continue;
    int deepest = 0;
    for (int k = 1; k < points; ++k)
      if (manifold->getContactPoint(k).getDistance() < manifold->getContactPoint(deepest).getDistance()) deepest = k;
    const btManifoldPoint& pt = manifold->getContactPoint(deepest);
    if (pt.getDistance() > 0.01f) continue;  // kept by Bullet, but apart
    ColliderEntry* e0 = EntryOf(manifold->getBody0());
    ColliderEntry* e1 = EntryOf(manifold->getBody1());
    if (!e0 || !e1) continue;
    ContactPair p = MakePair(e0->index, *e0, e1->index, *e1);
    p.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    Vec3 normalOnB = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
    // Turned so that it points towards the pair's first collider, whichever body Bullet listed
    // first.
    p.normal = e0->order == p.lo ? normalOnB : -normalOnB;
    const ColliderEntry& a = *colliders[p.a];
    const ColliderEntry& b = *colliders[p.b];
    p.velocityA = VelocityAt(a, p.point);
    p.velocityB = VelocityAt(b, p.point);
    out.push_back(p);
  }
  // Sorting brings equal pairs together, so the unique below leaves one entry per pair; Added
  // needs the order as well.
  std::sort(out.begin(), out.end());
  out.erase(
      std::unique(out.begin(), out.end(), [](const ContactPair& x, const ContactPair& y) { return x.SamePair(y); }),
      out.end());
}

// Finds this step's pairs, compares them with the last step's and tells the game: trigger exits
// first, then trigger enters, then new collisions. A touch that goes on or ends is not reported.
void PhysicsWorld::Impl::DeliverContacts() {
  std::vector<ContactPair> triggersNow, touchingNow, exits, enters, collisions;
  FindTriggerPairs(triggersNow);
  FindTouchingPairs(touchingNow);
  // Arguments swapped on purpose: pairs of the last step that are missing now have ended.
  Added(triggersNow, triggerPairs, exits);
  Added(triggerPairs, triggersNow, enters);
  Added(touchingPairs, touchingNow, collisions);
  // Stored before any callback runs; the deliveries below work from the local lists.
  triggerPairs = std::move(triggersNow);
  touchingPairs = std::move(touchingNow);

  // Callbacks may disable, destroy or move anything: check both sides before every call.
  auto live = [this](const ContactPair& p) {
    // Alive comes first because the slot may be empty by now. The order goes along because a freed
    // slot can hold a different collider, while a rebuilt collider keeps its order.
    return Alive(p.a, p.lo) && Alive(p.b, p.hi) && !Gone(colliders[p.a]->collider->gameObject()) &&
           !Gone(colliders[p.b]->collider->gameObject());
  };
  auto deliverTrigger = [&](const ContactPair& p, bool enter) {
    if (!live(p)) return;
    Collider& a = *colliders[p.a]->collider;
    Collider& b = *colliders[p.b]->collider;
    Broadcast(a, [&](Component& c) { enter ? c.OnTriggerEnter(b) : c.OnTriggerExit(b); });
    // Callbacks on the first side may have removed either collider, so the references must not be
    // used again before this check.
    if (!live(p)) return;
    Broadcast(b, [&](Component& c) { enter ? c.OnTriggerEnter(a) : c.OnTriggerExit(a); });
  };
  for (const ContactPair& p : exits) deliverTrigger(p, false);
  for (const ContactPair& p : enters) deliverTrigger(p, true);
  for (const ContactPair& p : collisions) {
    if (!live(p)) continue;
    Collider& a = *colliders[p.a]->collider;
    Collider& b = *colliders[p.b]->collider;
    // Each side gets the other collider, a normal pointing towards itself and its own velocity
    // relative to the other. If a moves at 5 along x against a wall b, a gets 5 and b gets -5.
    Collision toA{&b, b.attachedRigidbody(), p.point, p.normal, p.velocityA - p.velocityB};
    Broadcast(a, [&](Component& c) { c.OnCollisionEnter(toA); });
    if (!live(p)) continue;
    Collision toB{&a, a.attachedRigidbody(), p.point, -p.normal, p.velocityB - p.velocityA};
    Broadcast(b, [&](Component& c) { c.OnCollisionEnter(toB); });
  }
}

}  // namespace pr
