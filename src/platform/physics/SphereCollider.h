#pragma once
// A sphere collider; the largest axis of the object's scale scales its radius.
#include "platform/physics/Collider.h"

namespace pr {

class SphereCollider : public Collider {
 public:
  /// Metres, before the object's scale.
  float radius = 0.5f;

 protected:
  const ColliderShape& Shape() const override;
};

}  // namespace pr
