/*
 * Builds a world-space capsule along one chosen local axis, with the object's scale folded into
 * its radius and length.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

namespace pr {

const ColliderShape& CapsuleCollider::Shape() const {
  // The axis joins the compared settings as a float, so changing only the direction still remakes
  // the shape.
  auto settings = std::array{center.x, center.y, center.z, radius, height, static_cast<float>(direction)};
  return RememberedShape(settings, [this] {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Vec3 localAxis;
    float along = 1, across = 1;
    switch (direction) {
      case CapsuleAxis::X:
        localAxis = {1, 0, 0};
        along = a.x;
        across = std::max(a.y, a.z);
        break;
      case CapsuleAxis::Y:
        localAxis = {0, 1, 0};
        along = a.y;
        across = std::max(a.x, a.z);
        break;
      case CapsuleAxis::Z:
        localAxis = {0, 0, 1};
        along = a.z;
        across = std::max(a.x, a.y);
        break;
    }
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.rotation = t.rotation();
    s.center = center == Vec3{} ? t.position() : t.position() + s.rotation * Scale(center, scale);
    s.radius = radius * across;
    // Radius 0.5 and height 2 at scale 1 give 1 - 0.5 = 0.5; a height under twice the radius gives
    // 0, a plain ball.
    s.halfSegment = std::max(0.0f, height * along * 0.5f - s.radius);
    s.axis = s.rotation * localAxis;
    Vec3 half = Vec3{s.radius, s.radius, s.radius} + localAxis * s.halfSegment;
    s.halfExtents = half;
    return s;
  });
}

}  // namespace pr
