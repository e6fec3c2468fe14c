#include <optional>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

class Course : public Want {
 public:
  void Look(const AutoplayView& view, const Mind& mind) override {
    const Vec3 p = view.player.Flat();
    last_ = mind.direction;
    toMiddle_.reset();
    pull_ = 0;
    const float edge = std::max(std::fabs(p.x) / kPlayHalfLength, std::fabs(p.z) / kPlayHalfWidth);
    if (p.Length() > 1) {
      toMiddle_ = (p * -1.0f).Normalized();
      pull_ = 10 * edge * edge;
    }
  }

  // Keep going the same way unless it pays to turn, and lean towards the open middle the nearer an
  // edge is.
  void Weigh(Vec3 way, float& cost) const override {
    cost -= 6 * Dot(way, last_);
    if (toMiddle_) cost -= pull_ * Dot(way, *toMiddle_);
  }

 private:
  Vec3 last_{0, 0, 1};
  std::optional<Vec3> toMiddle_;
  float pull_ = 0;
};

}  // namespace

std::unique_ptr<Want> KeepCourse() { return std::make_unique<Course>(); }

}  // namespace pr::bot
