#include <vector>

#include "bot/Playfield.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr float kFigureRoom = 1.3f;  // metres kept from a standing footballer

class Avoid : public Want {
 public:
  void Look(const AutoplayView& view, const Mind&) override {
    const Vec3 p = view.player.Flat();
    figures_.clear();
    for (Vec3 f : view.figures) figures_.push_back((f - p).Flat());
  }

  // Footballers are solid: run round them, not into them.
  void Weigh(Vec3 way, float& cost) const override {
    for (Vec3 to : figures_) {
      const float along = Dot(to, way);
      if (along <= 0 || along > kRunSpeed * 1.0f) continue;
      const float aside = (to - way * along).Length();
      if (aside < kFigureRoom) cost += 30 * (kFigureRoom - aside);
    }
  }

 private:
  std::vector<Vec3> figures_;  // flat, from the player
};

}  // namespace

std::unique_ptr<Want> AvoidFigures() { return std::make_unique<Avoid>(); }

}  // namespace pr::bot
