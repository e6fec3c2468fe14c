#include <array>
#include <vector>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

// A tackler goes in from about 6 m and slides some 10 m: keep beyond that.
constexpr float kBerth = 13;  // metres
constexpr std::array<float, 3> kLookAhead = {0.3f, 0.7f, 1.2f};  // seconds

class Avoid : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    p_ = view.player.Flat();
    tacklers_.clear();
    for (Vec3 t : view.tacklers)
      if (Distance(t.Flat(), p_) < kSight) tacklers_.push_back(t.Flat());
  }

  void Weigh(Vec3 way, float& cost) const override {
    for (float t : kLookAhead) {
      const Vec3 q = p_ + way * (kRunSpeed * t);
      for (Vec3 s : tacklers_) {
        const float gap = Distance(q, s);
        if (gap < kBerth) cost += 2 * (kBerth - gap) * (kBerth - gap) / t;
      }
    }
  }

 private:
  Vec3 p_;
  std::vector<Vec3> tacklers_;
};

}  // namespace

std::unique_ptr<Want> AvoidTackler() { return std::make_unique<Avoid>(); }

}  // namespace pr::bot
