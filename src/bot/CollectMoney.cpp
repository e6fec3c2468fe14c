#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kGreed = 10;   // the flood is worth more than a cone
constexpr float kNearby = 12;  // metres: money within this pulls, the nearer the stronger

class Collect : public Want {
 public:
  // Towards where the money lies thickest close by, not just the nearest coin: a line of coins
  // pays more than one.
  void Look(const AutoplayView& view, const Mind&) override {
    pull_.reset();
    if (!view.madness || view.money.empty()) return;
    const Vec3 p = view.player.Flat();
    Vec3 sum;
    std::optional<Vec3> nearest;
    for (Vec3 m : view.money) {
      const Vec3 to = m.Flat() - p;
      const float d = to.Length();
      if (d < 0.3f) continue;
      if (!nearest || d < nearest->Length()) nearest = to;
      if (d < kNearby) sum = sum + to * ((kNearby - d) / (d * kNearby));
    }
    const Vec3 aim = sum.Length() > 1e-3f ? sum : nearest.value_or(Vec3{});
    if (aim.Length() > 1e-3f) pull_ = aim.Normalized();
  }

  void Weigh(Vec3 way, float& cost) const override {
    if (pull_) cost -= kGreed * Dot(way, *pull_);
  }

 private:
  std::optional<Vec3> pull_;
};

}  // namespace

std::unique_ptr<Want> CollectMoney() { return std::make_unique<Collect>(); }

}  // namespace pr::bot
