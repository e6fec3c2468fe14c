/*
 * Keeps a coarse grid over the sun's depth map and answers from it whether a box can lie in shade.
 * Reset comes first, then AddCaster for the casting boxes, then the MayShadow queries: a caster
 * added after a query is missing from that answer. Casters and receivers go through the same InMap
 * and CellSpan, so both sides agree on which cells they touch.
 */
#include "platform/render/gl/GlShadowReach.h"

#include <algorithm>
#include <cmath>

#include "platform/render/BoundsMath.h"

namespace pr {
namespace {

constexpr float kNone = 2;  // beyond every depth in the map

/// The cells a uv span covers, clamped to the map; false when it lies off the map.
bool CellSpan(float lo, float hi, int& first, int& last) {
  if (hi <= 0 || lo >= 1) return false;
  // The span 0.49 to 0.52 covers cells 31 to 33. The clamp keeps a hi of exactly 1, which gives
  // 64, in cell 63.
  first = std::clamp(static_cast<int>(std::floor(lo * ShadowReach::kCells)), 0, ShadowReach::kCells - 1);
  last = std::clamp(static_cast<int>(std::floor(hi * ShadowReach::kCells)), 0, ShadowReach::kCells - 1);
  return true;
}

}  // namespace

void ShadowReach::Reset(const Mat4& lightViewProj, float marginUv, float marginDepth) {
  lightViewProj_ = lightViewProj;
  marginUv_ = marginUv;
  marginDepth_ = marginDepth;
  empty_ = true;
  nearest_.fill(kNone);
}

Bounds ShadowReach::InMap(const Bounds& world) const {
  Bounds b = TransformBounds(lightViewProj_, world);
  b.min = b.min * 0.5f + Vec3{0.5f, 0.5f, 0.5f};
  b.max = b.max * 0.5f + Vec3{0.5f, 0.5f, 0.5f};
  return b;
}

void ShadowReach::AddCaster(const Bounds& world) {
  if (IsEmpty(world)) return;
  Bounds b = InMap(world);
  int x0, x1, y0, y1;
  if (!CellSpan(b.min.x - marginUv_, b.max.x + marginUv_, x0, x1) ||
      !CellSpan(b.min.y - marginUv_, b.max.y + marginUv_, y0, y1) || b.min.z >= 1)
    return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      // The box's nearest depth goes into every cell it touches, even where the shape inside
      // leaves a gap.
      float& n = nearest_[static_cast<std::size_t>(y * kCells + x)];
      n = std::min(n, b.min.z);
    }
  empty_ = false;
}

bool ShadowReach::MayShadow(const Bounds& world) const {
  if (empty_ || IsEmpty(world)) return false;
  Bounds b = InMap(world);
  int x0, x1, y0, y1;
  // Off the map, and past its far end, a lookup finds light.
  if (!CellSpan(b.min.x - marginUv_, b.max.x + marginUv_, x0, x1) ||
      !CellSpan(b.min.y - marginUv_, b.max.y + marginUv_, y0, y1) || b.min.z - marginDepth_ >= 1)
    return false;
  // The receiver's far side decides: with its back at 0.50 and a margin of 0.01, a caster at 0.505
  // still counts.
  const float deepest = b.max.z + marginDepth_;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (nearest_[static_cast<std::size_t>(y * kCells + x)] < deepest) return true;
  return false;
}

}  // namespace pr
