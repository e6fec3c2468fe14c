#pragma once
// Where the bot plays and how fast it reckons everyone runs: the measures its wants share.
#include <algorithm>
#include <cmath>

#include "core/PitchGeometry.h"
#include "platform/math/Math.h"

namespace pr::bot {

/// Half the area the bot plays in, metres (x, z): the pitch, short of the goal mouths and
/// touchlines; the boards stand a few metres beyond.
inline constexpr float kPlayHalfLength = kHalfLength - 6.5f;
inline constexpr float kPlayHalfWidth = kHalfWidth - 5;
/// Stewards farther than this are ignored, metres.
inline constexpr float kSight = 26;
inline constexpr float kRunSpeed = 8;      // metres a second the bot expects to run
inline constexpr float kStewardSpeed = 7;  // and a steward to chase

/// How far `q` lies outside the playing area, metres (0 inside).
inline float Outside(Vec3 q) {
  float x = std::max(std::fabs(q.x) - kPlayHalfLength, 0.0f);
  float z = std::max(std::fabs(q.z) - kPlayHalfWidth, 0.0f);
  return x + z;
}

/// Whether `q` is on the pitch with two metres to spare: a runner who fetches something there stays
/// inside its lines.
inline bool OnThePitch(Vec3 q) { return std::fabs(q.x) < kHalfLength - 2 && std::fabs(q.z) < kHalfWidth - 2; }

/// The centre of the goal line nearer to `p`.
inline Vec3 NearerGoal(Vec3 p) { return {p.x < 0 ? -kHalfLength : kHalfLength, 0, 0}; }

}  // namespace pr::bot
