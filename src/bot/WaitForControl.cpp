#include "bot/Wants.h"

namespace pr::bot {
namespace {

// Last of the wants, so nothing pressed by an earlier one gets through while the intro plays.
class Wait : public Want {
 public:
  void Think(const AutoplayView& view, Mind& mind) override {
    if (view.introPlaying) mind.standStill = true;
  }

  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    if (!view.introPlaying) return;
    mind.standStill = true;
    move = AutoplayMove{};
  }
};

}  // namespace

std::unique_ptr<Want> WaitForControl() { return std::make_unique<Wait>(); }

}  // namespace pr::bot
