#pragma once
// The game's one source of random draws. Seeded once per run, so a seeded run repeats exactly.
#include <cstdint>
#include <string>

namespace pr {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t CurrentSeed();
  /// The generator's whole state as text, and setting it back (false, unchanged, for text that is
  /// not such a state): a replay starts its match where the recorded one started.
  static std::string State();
  static bool SetState(const std::string& state);
  /// The next draw, without taking it: two generators that agree on it almost surely agree.
  static std::uint64_t Peek();
  /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Uniform float in [min, max].
  static float Range(float min, float max);
  /// Uniform float in [0, 1].
  static float Value();
};

}  // namespace pr
