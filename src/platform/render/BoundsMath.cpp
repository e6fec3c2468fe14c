/*
 * Carries local boxes into world space, merges them, and tests them against the six planes read
 * out of a view-projection matrix. A box with min above max stands for nothing: merging skips it,
 * transforming hands it back unchanged and the frustum test rejects it.
 */
#include "platform/render/BoundsMath.h"

#include <algorithm>
#include <limits>

namespace pr {

Bounds EmptyBounds() {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // Inverted infinities let the first Encapsulate take the other box's corners exactly.
  return {{inf, inf, inf}, {-inf, -inf, -inf}};
}

float DistanceTo(const Bounds& b, Vec3 p) {
  // Per axis, the gap to the nearer face, or 0 between the faces: for a box from 2 to 5, 7 gives 2
  // and 3 gives 0.
  Vec3 outside{std::max({b.min.x - p.x, 0.0f, p.x - b.max.x}), std::max({b.min.y - p.y, 0.0f, p.y - b.max.y}),
               std::max({b.min.z - p.z, 0.0f, p.z - b.max.z})};
  return outside.Length();
}

void Encapsulate(Bounds& into, const Bounds& b) {
  if (IsEmpty(b)) return;
  into.min = {std::min(into.min.x, b.min.x), std::min(into.min.y, b.min.y), std::min(into.min.z, b.min.z)};
  into.max = {std::max(into.max.x, b.max.x), std::max(into.max.y, b.max.y), std::max(into.max.z, b.max.z)};
}

Bounds TransformBounds(const Mat4& m, const Bounds& local) {
  if (IsEmpty(local)) return local;
  // Centre and half-extent through the absolute matrix: exact for boxes, no corner loop.
  Vec3 c = m.TransformPoint(local.Center());
  Vec3 e = local.Size() * 0.5f;
  Vec3 h{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
         std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
         std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
  return {c - h, c + h};
}

Frustum Frustum::FromMatrix(const Mat4& vp) {
  auto row = [&](int r) { return Vec4{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto add = [](Vec4 a, Vec4 b) { return Vec4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; };
  auto sub = [](Vec4 a, Vec4 b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; };
  // Clip space keeps x, y and z within −w to w, so these sums are non-negative inside. They are
  // not normalised: only their sign counts.
  return {{add(r3, r0), sub(r3, r0), add(r3, r1), sub(r3, r1), add(r3, r2), sub(r3, r2)}};
}

bool Frustum::Intersects(const Bounds& box) const {
  if (IsEmpty(box)) return false;
  for (const Vec4& p : planes) {
    // The corner farthest along the plane's normal; if even that is behind, the whole box is. A
    // box outside near a frustum edge can still pass.
    Vec3 v{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z};
    if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) return false;
  }
  return true;
}

}  // namespace pr
