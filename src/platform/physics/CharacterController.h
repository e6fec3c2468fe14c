#pragma once
// The character mover: an upright capsule moved by Move() with collisions against solid colliders.
// It slides along walls, climbs steps up to `stepOffset`, will not walk up slopes steeper than
// `slopeLimit`, and reports every collider it touched to its object's OnControllerColliderHit
// during the move. Other bodies collide with it as with a kinematic body; triggers see it, and
// colliders on its object or its children ride along with it. It is always solid (isTrigger is
// ignored); its capsule stays upright whatever the object's rotation and scale.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace pr {

/// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : std::uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

class CharacterController : public Collider {
 public:
  /// Metres, unscaled (a character keeps its size whatever its scale).
  float radius = 0.5f;
  /// Full height including both ends, metres.
  float height = 2.0f;
  /// Tallest ledge it steps onto, metres.
  float stepOffset = 0.3f;
  /// Steepest slope it walks up, degrees from horizontal.
  float slopeLimit = 45.0f;
  /// Gap kept between the capsule and what it touches, metres.
  float skinWidth = 0.02f;
  /// Moves shorter than this, metres, are skipped.
  float minMoveDistance = 0.0f;

  /// Moves by `motion` (metres, world space); returns what it touched.
  CollisionFlags Move(Vec3 motion);
  /// Standing on something at the end of the last Move.
  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  /// Metres per second of the last Move (its displacement over the frame's time).
  Vec3 velocity() const { return velocity_; }

 protected:
  const ColliderShape& Shape() const override;

 private:
  friend class PhysicsWorld;
  CollisionFlags flags_ = kCollidedNone;
  Vec3 velocity_;
};

}  // namespace pr
