#pragma once
// Box and frustum arithmetic shared by the render components and renderers (our types only).
#include <array>

#include "platform/math/Math.h"

namespace pr {

/// The world box around a local box moved by `m`.
Bounds TransformBounds(const Mat4& m, const Bounds& local);
/// Grows `into` to hold `b`; an `into` with min > max counts as empty.
void Encapsulate(Bounds& into, const Bounds& b);
Bounds EmptyBounds();
/// Inline: the renderer asks it of every drawable every frame.
inline bool IsEmpty(const Bounds& b) { return b.min.x > b.max.x; }
/// Metres from `p` to the nearest point of the box; 0 inside it.
float DistanceTo(const Bounds& b, Vec3 p);

/// The six planes (a, b, c, d: a·x + b·y + c·z + d ≥ 0 inside) of a view-projection matrix.
struct Frustum {
  std::array<Vec4, 6> planes;
  static Frustum FromMatrix(const Mat4& viewProjection);
  bool Intersects(const Bounds& box) const;
};

}  // namespace pr
