#pragma once
// The game's one source of random draws. Seeded once per run, so a seeded run repeats exactly.
#include <cstdint>

namespace pr {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [min, max].
  static float Range(float min, float max);
  /// Uniform float in [0, 1].
  static float Value();
};

}  // namespace pr
