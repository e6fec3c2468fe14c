#pragma once
// Marks the part of a scene worth walking: the navigation mesh is baked only inside this box
// (across x and z; its height does not matter). A stadium puts one round the pitch and its
// surrounds, so the wide floor under the stands costs nothing.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class NavMeshArea : public Component {
 public:
  /// Metres, centred on the object's position (the object's rotation and scale are ignored).
  Vec3 size{120, 10, 80};
  Vec3 center;

  Bounds WorldBounds() const {
    Vec3 c = transform().position() + center;
    return {c - size * 0.5f, c + size * 0.5f};
  }
};

}  // namespace pr
