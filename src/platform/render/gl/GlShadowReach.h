#pragma once
// Where in the sun's shadow map anything casts, and how near the sun it comes: a lit draw whose
// box no caster can reach needs no shadow lookups, which are most of a software renderer's
// per-pixel cost. Conservative: "may" can be wrong only towards a lookup that finds no shadow.
#include <array>

#include "platform/math/Math.h"

namespace pr {

class ShadowReach {
 public:
  static constexpr int kCells = 64;

  /// Starts a map of the sun's `lightViewProj` (orthographic; depth 0 nearest the sun). A lookup
  /// reaches `marginUv` of the map round its point (filter taps) and `marginDepth` behind it.
  void Reset(const Mat4& lightViewProj, float marginUv, float marginDepth);
  /// A box that casts into the map.
  void AddCaster(const Bounds& world);
  /// Whether some caster may shade part of a receiving box.
  bool MayShadow(const Bounds& world) const;
  bool Empty() const { return empty_; }

 private:
  /// The box in the map's space: x, y as map uv, z as map depth.
  Bounds InMap(const Bounds& world) const;

  Mat4 lightViewProj_;
  float marginUv_ = 0, marginDepth_ = 0;
  bool empty_ = true;
  std::array<float, kCells * kCells> nearest_{};  // per cell, the depth of the caster nearest the sun
};

}  // namespace pr
