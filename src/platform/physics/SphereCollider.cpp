/*
 * Turns the collider's centre and radius, with its object's pose and scale, into a world-space
 * sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace pr {

const ColliderShape& SphereCollider::Shape() const {
  return RememberedShape(std::array{center.x, center.y, center.z, radius}, [this] {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // Absolute values, so a mirrored axis still counts: scale (-3, 1, 2) with radius 0.5 gives a
    // radius of 1.5.
    float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.rotation = t.rotation();
    s.center = center == Vec3{} ? t.position() : t.position() + s.rotation * Scale(center, scale);
    s.radius = radius * largest;
    s.halfExtents = {s.radius, s.radius, s.radius};
    return s;
  });
}

}  // namespace pr
