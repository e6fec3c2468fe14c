#pragma once
// A capsule collider: a cylinder with half-sphere ends, along one local axis.
#include "platform/physics/Collider.h"

namespace pr {

enum class CapsuleAxis : std::uint8_t { X, Y, Z };

class CapsuleCollider : public Collider {
 public:
  /// Metres, before the object's scale.
  float radius = 0.5f;
  /// Full height including both ends, metres; never less than twice the radius.
  float height = 2.0f;
  CapsuleAxis direction = CapsuleAxis::Y;

 protected:
  const ColliderShape& Shape() const override;
};

}  // namespace pr
