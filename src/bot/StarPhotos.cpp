#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kFlashReach = 3;  // metres: the flash catches a footballer this close
constexpr float kReach = 22;      // metres to a star footballer worth the walk
constexpr float kSafe = 8;        // metres to the nearest steward for standing still to be safe
constexpr float kGreed = 11;

class Photograph : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    toStar_.reset();
    inReach_ = false;
    if (view.withBall || view.held || view.madness || !view.photoReady) return;
    const Vec3 p = view.player.Flat();
    for (Vec3 s : view.stewards)
      if (Distance(s.Flat(), p) < kSafe) return;
    std::optional<Vec3> best;
    for (Vec3 f : view.stars)
      if (Distance(f.Flat(), p) < kReach && (!best || Distance(f.Flat(), p) < Distance(*best, p))) best = f.Flat();
    if (!best) return;
    inReach_ = Distance(*best, p) < kFlashReach;
    if (!inReach_) toStar_ = (*best - p).Normalized();
  }

  void Weigh(Vec3 way, float& cost) const override {
    if (toStar_) cost -= kGreed * Dot(way, *toStar_);
  }

  // Close enough: stand still for the photo (a moving player takes none).
  void Think(const AutoplayView&, Mind& mind) override {
    if (inReach_) mind.standStill = true;
    else if (toStar_) mind.standStill = false;
  }

  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    if (inReach_ && mind.standStill && view.photoReady && !view.held) move.tap = true;
  }

 private:
  std::optional<Vec3> toStar_;
  bool inReach_ = false;
};

}  // namespace

std::unique_ptr<Want> PhotographStars() { return std::make_unique<Photograph>(); }

}  // namespace pr::bot
