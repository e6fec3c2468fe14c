/*
 * Finds the closest point of a world-space shape and the upright box around it, reading just the
 * fields that matter for its kind.
 */
#include <cmath>

#include "platform/physics/Collider.h"

namespace pr {
namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Ends that nearly coincide, as in a capsule with no straight part, give `a` instead of a division
// by zero.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
  Vec3 ab = b - a;
  float len2 = ab.SqrLength();
  float t = len2 > 1e-12f ? Clamp01(Dot(p - a, ab) / len2) : 0.0f;
  return a + ab * t;
}

Vec3 ClosestOnBall(Vec3 center, float radius, Vec3 p) {
  Vec3 d = p - center;
  float len = d.Length();
  return len <= radius ? p : center + d * (radius / len);
}

}  // namespace

Vec3 ColliderShape::ClosestPoint(Vec3 point) const {
  switch (kind) {
    case Kind::Sphere:
      return ClosestOnBall(center, radius, point);
    case Kind::Capsule: {
      Vec3 onAxis = ClosestOnSegment(center - axis * halfSegment, center + axis * halfSegment, point);
      return ClosestOnBall(onAxis, radius, point);
    }
    case Kind::Box: {
      // In the box's own axes each coordinate clamps separately; a point inside is left as it is
      // and turns back to itself.
      Vec3 local = rotation.Inverse() * (point - center);
      Vec3 clamped{Clamp(local.x, -halfExtents.x, halfExtents.x), Clamp(local.y, -halfExtents.y, halfExtents.y),
                   Clamp(local.z, -halfExtents.z, halfExtents.z)};
      return center + rotation * clamped;
    }
  }
  return point;
}

Bounds ColliderShape::WorldBounds() const {
  Vec3 half;
  switch (kind) {
    case Kind::Sphere:
      half = {radius, radius, radius};
      break;
    case Kind::Capsule:
      half = Abs(axis) * halfSegment + Vec3{radius, radius, radius};
      break;
    case Kind::Box: {
      // Each rotated half edge adds its absolute reach: half sizes of 1 turned 45° about y reach
      // 0.71 + 0.71 = 1.41 along x.
      Vec3 ax = Abs(rotation * Vec3{halfExtents.x, 0, 0});
      Vec3 ay = Abs(rotation * Vec3{0, halfExtents.y, 0});
      Vec3 az = Abs(rotation * Vec3{0, 0, halfExtents.z});
      half = ax + ay + az;
      break;
    }
  }
  return {center - half, center + half};
}

}  // namespace pr
