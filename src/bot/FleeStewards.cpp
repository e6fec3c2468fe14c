#include <array>
#include <vector>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kComfort = 7;  // metres: a steward nearer than this is a worry
constexpr std::array<float, 4> kLookAhead = {0.4f, 0.8f, 1.3f, 1.9f};  // seconds

/// Where a steward at `s` who runs straight at `q` gets to in `t` seconds.
Vec3 Chaser(Vec3 s, Vec3 q, float t) {
  Vec3 to = (q - s).Flat();
  float d = to.Length();
  float step = std::min(kStewardSpeed * t, d);
  return d > 1e-4f ? s + to * (step / d) : s;
}

// A steward farther than this from where the player would be cannot come within kComfort of him
// in `t` seconds: his term is zero, and the square roots are not needed to see it (the metre
// spare is far beyond rounding).
constexpr float Reach(float t) { return (kComfort + kStewardSpeed * t + 1) * (kComfort + kStewardSpeed * t + 1); }

class Flee : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    p_ = view.player.Flat();
    stewards_.clear();
    for (Vec3 s : view.stewards)
      if (!(Distance(s.Flat(), p_) > kSight)) stewards_.push_back(s.Flat());
  }

  // Where the player would be a little later along `way`: each steward who could close in there
  // is a worry, and so is being outside the playing area.
  void Weigh(Vec3 way, float& cost) const override {
    for (float t : kLookAhead) {
      const Vec3 q = p_ + way * (kRunSpeed * t);
      const float reach = Reach(t);
      for (Vec3 s : stewards_) {
        if ((q - s).Flat().SqrLength() > reach) continue;
        const float gap = Distance(q, Chaser(s, q, t));
        if (gap < kComfort) cost += (kComfort - gap) * (kComfort - gap) / t;
      }
      const float out = Outside(q);
      cost += out * out * 4;
    }
  }

 private:
  Vec3 p_;
  std::vector<Vec3> stewards_;  // flat, in sight
};

}  // namespace

std::unique_ptr<Want> FleeStewards() { return std::make_unique<Flee>(); }

}  // namespace pr::bot
