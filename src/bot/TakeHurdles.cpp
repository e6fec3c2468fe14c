#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kHurdleReach = 5;  // metres: a hurdle this near is worth aiming at
constexpr float kHurdleCone = 45;  // degrees off the chosen way that still bends onto it

class Hurdles : public Want {
 public:
  // A hurdle close ahead is taken straight on: the player vaults it and the stewards must too.
  Vec3 Bend(const AutoplayView& view, Vec3 way) const override {
    for (Vec3 h : view.hurdles) {
      Vec3 to = (h - view.player).Flat();
      if (to.Length() > kHurdleReach || to.Length() < 0.2f) continue;
      if (AngleDegrees(to, way) <= kHurdleCone) return to.Normalized();
    }
    return way;
  }
};

}  // namespace

std::unique_ptr<Want> TakeHurdles() { return std::make_unique<Hurdles>(); }

}  // namespace pr::bot
