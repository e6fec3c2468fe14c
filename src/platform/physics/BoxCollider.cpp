/*
 * Builds the box in world space from the object's pose and scale and the collider's own settings.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace pr {

const ColliderShape& BoxCollider::Shape() const {
  return RememberedShape(std::array{center.x, center.y, center.z, size.x, size.y, size.z}, [this] {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    // Half sizes must stay positive under a mirrored scale: size 3 at scale -2 gives 3 × 2 × 0.5 =
    // 3.
    Vec3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.rotation = t.rotation();
    s.center = center == Vec3{} ? t.position() : t.position() + s.rotation * Scale(center, scale);
    s.halfExtents = Scale(size, absScale) * 0.5f;
    return s;
  });
}

}  // namespace pr
