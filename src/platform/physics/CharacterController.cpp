/*
 * Passes moves on to the physics world and builds an upright capsule from the object's position,
 * using neither its rotation nor its scale.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"

namespace pr {

CollisionFlags CharacterController::Move(Vec3 motion) {
  if (!world_) return kCollidedNone;
  return world_->Move(*this, motion);
}

const ColliderShape& CharacterController::Shape() const {
  return RememberedShape(std::array{center.x, center.y, center.z, radius, height}, [this] {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = transform().position() + center;
    // The floor keeps a zero or negative radius usable, and the lines below build on the floored
    // value.
    s.radius = std::max(0.01f, radius);
    s.halfSegment = std::max(0.0f, height * 0.5f - s.radius);
    s.axis = Vec3::Up();
    s.halfExtents = {s.radius, s.radius + s.halfSegment, s.radius};
    return s;
  });
}

}  // namespace pr
