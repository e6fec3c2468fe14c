/*
 * Draws come from one shared 64-bit Mersenne Twister, created on first use with seed 1, so each
 * draw shifts what later callers get. Restoring a state replaces the engine but leaves the
 * remembered seed alone.
 */
#include "platform/math/Random.h"

#include <random>
#include <sstream>

namespace pr {
namespace {
struct Generator {
  std::uint64_t seed = 1;
  std::mt19937_64 engine{1};
};
Generator& G() {
  static Generator g;
  return g;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  G().seed = seed;
  G().engine.seed(seed);
}
std::uint64_t Random::CurrentSeed() { return G().seed; }

std::string Random::State() {
  std::ostringstream out;
  out << G().engine;
  return out.str();
}

std::uint64_t Random::Peek() {
  std::mt19937_64 copy = G().engine;
  return copy();
}

bool Random::SetState(const std::string& state) {
  std::istringstream in(state);
  std::mt19937_64 engine;
  in >> engine;
  if (in.fail()) return false;
  G().engine = engine;
  return true;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Returns before drawing, so an empty range does not advance the sequence.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Our own mapping, so the same seed gives the same draws with any standard library.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Range(3, 7) has span 4, so a draw of 10 gives 3 + 10 % 4 = 5.
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(G().engine() % span));
}

// The top 24 bits span 0 to 16777215, so exactly 1 can come out.
float Random::Value() { return static_cast<float>((G().engine() >> 40) * (1.0 / 16777215.0)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace pr
