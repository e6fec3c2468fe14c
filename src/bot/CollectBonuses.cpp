#include <algorithm>
#include <optional>

#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kAppetite = 9;  // how much a far bonus ahead is worth: a little more than a cone
constexpr float kNearPull = 60; // and how much more a near one: this over its distance in metres
constexpr float kReach = 30;    // metres: a bonus farther off is not worth the run

class Bonuses : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    toBonus_.reset();
    if (view.withBall) return;  // the ball first: it goes for the goal
    if (view.madness) return;   // the flood: CollectMoney goes where the money lies thickest
    const Vec3 p = view.player.Flat();
    std::optional<Vec3> nearest;
    for (const Vec3& b : view.bonuses)
      if (Distance(b.Flat(), p) < kReach && (!nearest || Distance(b.Flat(), p) < Distance(*nearest, p)))
        nearest = b.Flat();
    if (!nearest || Distance(*nearest, p) <= 0.3f) return;
    toBonus_ = (*nearest - p).Normalized();
    // A bonus a few strides off is worth a swerve even with stewards about.
    appetite_ = kAppetite + kNearPull / std::max(Distance(*nearest, p), 2.0f);
  }

  void Weigh(Vec3 way, float& cost) const override {
    if (toBonus_) cost -= appetite_ * Dot(way, *toBonus_);
  }

  // A bonus within reach is worth more than a dance: he runs for it instead of standing still.
  void Act(const AutoplayView&, Mind& mind, AutoplayMove&) override {
    if (toBonus_) mind.standStill = false;
  }

 private:
  std::optional<Vec3> toBonus_;
  float appetite_ = kAppetite;
};

}  // namespace

std::unique_ptr<Want> CollectBonuses() { return std::make_unique<Bonuses>(); }

}  // namespace pr::bot
