#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kDanceFrom = 6;   // metres to the nearest steward seen before standing still to dance
constexpr float kDanceUntil = 3;  // and how near one comes before he runs again

class Dancing : public Want {
 public:
  void Think(const AutoplayView& view, Mind& mind) override {
    dancing_ = ShouldDance(view);
    mind.standStill = dancing_;
  }

 private:
  bool ShouldDance(const AutoplayView& view) const {
    if (view.held || view.withBall) return false;
    if (view.madness && !view.money.empty()) return false;  // a flood pays more than a dance
    const Vec3 p = view.player.Flat();
    for (Vec3 s : view.stewards)
      if (Distance(s.Flat(), p) < (dancing_ ? kDanceUntil : kDanceFrom)) return false;
    return true;
  }

  bool dancing_ = false;
};

}  // namespace

std::unique_ptr<Want> Dance() { return std::make_unique<Dancing>(); }

}  // namespace pr::bot
