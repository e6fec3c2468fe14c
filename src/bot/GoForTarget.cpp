#include <optional>

#include "bot/AutoplayBrain.h"
#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kGreed = 8;     // how much a prize ahead is worth against a worry
constexpr float kShotCone = 30;  // degrees off the goal a kick is still worth it
constexpr float kCornered = 4;   // metres: a steward this near while he has the ball, and he kicks it
constexpr int kQuickCharge = 6;  // frames of charge for a kick in a hurry

class Target : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    const Vec3 p = view.player.Flat();
    std::optional<Vec3> prize;
    if (view.withBall) prize = NearerGoal(p);
    for (const Vec3& z : view.prizes)
      if (!prize || Distance(z.Flat(), p) < Distance(*prize, p)) prize = z.Flat();
    toPrize_.reset();
    if (prize && Distance(*prize, p) > 0.3f) toPrize_ = (*prize - p).Normalized();
  }

  // Go for the nearest prize (with the ball, the goal) while nobody is close.
  void Weigh(Vec3 way, float& cost) const override {
    if (toPrize_) cost -= kGreed * Dot(way, *toPrize_);
  }

  // With the ball in range and the goal ahead, hold to charge, then let go: that kicks. With a
  // steward about to grab him, a quick kick towards the goal rather than lose the ball.
  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    const Vec3 p = view.player.Flat();
    const Vec3 goal = NearerGoal(p);
    const bool shot = view.withBall && !view.held && Distance(p, goal) < AutoplayBrain::kShootingRange &&
                      AngleDegrees(goal - p, mind.direction) < kShotCone;
    const bool cornered = view.withBall && !view.held && StewardWithin(view, kCornered);
    if (charging_ == 0 && (shot || cornered)) chargeFor_ = shot ? AutoplayBrain::kChargeFrames : kQuickCharge;
    if (charging_ > 0 || shot || cornered) {
      if (view.withBall && charging_ < chargeFor_) {
        ++charging_;
        mind.direction = (goal - p).Normalized();
        move.hold = true;
      } else {
        charging_ = 0;
      }
    }
  }

  void Rest() override { charging_ = 0; }

 private:
  static bool StewardWithin(const AutoplayView& view, float metres) {
    for (Vec3 s : view.stewards)
      if (Distance(s.Flat(), view.player.Flat()) < metres) return true;
    return false;
  }

  std::optional<Vec3> toPrize_;
  int charging_ = 0;  // frames the hold button has been down
  int chargeFor_ = AutoplayBrain::kChargeFrames;  // frames this kick is charged
};

}  // namespace

std::unique_ptr<Want> GoForTarget() { return std::make_unique<Target>(); }

}  // namespace pr::bot
