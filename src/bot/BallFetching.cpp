#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kGreed = 12;   // the ball is worth more than a cone
constexpr float kReach = 32;   // metres: a ball farther off is left for later
constexpr float kCrowded = 5;  // metres: with a steward this close, running away comes first

/// Nearest of `points` to `p` within `reach`, flat.
std::optional<Vec3> Nearest(const std::vector<Vec3>& points, Vec3 p, float reach) {
  std::optional<Vec3> best;
  for (Vec3 q : points)
    if (Distance(q.Flat(), p) < reach && (!best || Distance(q.Flat(), p) < Distance(*best, p))) best = q.Flat();
  return best;
}

bool Crowded(const AutoplayView& view, float within) {
  for (Vec3 s : view.stewards)
    if (Distance(s.Flat(), view.player.Flat()) < within) return true;
  return false;
}

class Fetch : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    toBall_.reset();
    if (view.held || view.madness) return;
    const Vec3 p = view.player.Flat();
    if (view.withBall) {  // then on to the nearer goal's mouth
      toBall_ = (NearerGoal(p) - p).Normalized();
      return;
    }
    if (std::optional<Vec3> ball = Nearest(view.balls, p, kReach); ball && Distance(*ball, p) > 0.3f)
      toBall_ = (*ball - p).Normalized();
  }

  // Towards the loose ball, and with it towards the goal; the shot is GoForTarget's.
  void Weigh(Vec3 way, float& cost) const override {
    if (toBall_) cost -= kGreed * Dot(way, *toBall_);
  }

  // A ball within reach beats dancing (with the ball at his feet he never dances).
  void Think(const AutoplayView& view, Mind& mind) override {
    if (toBall_ && !Crowded(view, kCrowded)) mind.standStill = false;
  }

 private:
  std::optional<Vec3> toBall_;
};

}  // namespace

std::unique_ptr<Want> FetchBall() { return std::make_unique<Fetch>(); }

}  // namespace pr::bot
