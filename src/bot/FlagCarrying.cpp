#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kReach = 45;   // metres to a flag worth the detour (the corners lie outside the play area)
constexpr float kClear = 6;    // metres to the nearest steward for the detour to be safe
constexpr float kGreed = 10;

class Carry : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    toFlag_.reset();
    if (view.withFlag || view.withBall || view.held || view.madness) return;
    const Vec3 p = view.player.Flat();
    for (Vec3 s : view.stewards)
      if (Distance(s.Flat(), p) < kClear) return;
    std::optional<Vec3> best;
    for (Vec3 f : view.flags)
      if (Distance(f.Flat(), p) < kReach && (!best || Distance(f.Flat(), p) < Distance(*best, p))) best = f.Flat();
    if (best && Distance(*best, p) > 0.2f) toFlag_ = (*best - p).Normalized();
  }

  void Weigh(Vec3 way, float& cost) const override {
    if (toFlag_) cost -= kGreed * Dot(way, *toFlag_);
  }

  // Straight for a corner flag, though it stands outside the area he keeps to.
  Vec3 Bend(const AutoplayView&, Vec3 way) const override { return toFlag_ ? *toFlag_ : way; }

  // Standing still drops the flag: with it in hand, or on the way to one, keep running.
  void Think(const AutoplayView& view, Mind& mind) override {
    if (toFlag_ || view.withFlag) mind.standStill = false;
  }

 private:
  std::optional<Vec3> toFlag_;
};

}  // namespace

std::unique_ptr<Want> CarryFlags() { return std::make_unique<Carry>(); }

}  // namespace pr::bot
