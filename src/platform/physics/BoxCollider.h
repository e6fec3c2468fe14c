#pragma once
// A box collider: `size` along the object's local axes.
#include "platform/physics/Collider.h"

namespace pr {

class BoxCollider : public Collider {
 public:
  /// Full size along local x, y, z, metres (before the object's scale).
  Vec3 size{1, 1, 1};

 protected:
  const ColliderShape& Shape() const override;
};

}  // namespace pr
