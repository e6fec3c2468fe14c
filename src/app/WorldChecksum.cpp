#include "app/WorldChecksum.h"

#include <bit>
#include <string_view>

#include "core/PointCounter.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace pr::app {
namespace {

class Hash {
 public:
  void Bytes(std::string_view bytes) {
    for (unsigned char c : bytes) {
      h_ ^= c;
      h_ *= 1099511628211ull;
    }
  }
  void Word(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h_ ^= (v >> (8 * i)) & 0xFF;
      h_ *= 1099511628211ull;
    }
  }
  void Float(float v) { Word(std::bit_cast<std::uint32_t>(v)); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

/// Kept across loads itself or under such an object: what came before the match (the menu's
/// music), which a replay started elsewhere does not have.
bool FromBeforeTheMatch(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (t->gameObject().keptAcrossLoads()) return true;
  return false;
}

}  // namespace

std::uint64_t WorldChecksum(Engine& engine) {
  Hash h;
  h.Word(static_cast<std::uint64_t>(engine.clock().frame));
  h.Word(std::bit_cast<std::uint64_t>(engine.clock().now));
  h.Word(Random::Peek());
  // Local positions: cheaper than world ones, and no world position differs unless one of them does.
  for (const auto& object : engine.scene().objects()) {
    if (!object->activeInHierarchy() || FromBeforeTheMatch(*object)) continue;
    Vec3 p = object->transform().localPosition;
    h.Float(p.x);
    h.Float(p.y);
    h.Float(p.z);
  }
  for (int v : {PointCounter::kills, PointCounter::stars, PointCounter::goals, PointCounter::cones,
                PointCounter::bonusMoney, PointCounter::danceTime, PointCounter::game_stage})
    h.Word(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
  h.Float(PointCounter::flagtime);
  return h.value();
}

}  // namespace pr::app
