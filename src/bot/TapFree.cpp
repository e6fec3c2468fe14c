#include "bot/AutoplayBrain.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

class Tap : public Want {
 public:
  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    // With hold to break free a person keeps the key down instead of pressing it again and again.
    if (view.holdToBreakFree) move.tapHeld = view.held;
    else move.tap = view.held && mind.frame % AutoplayBrain::kTapEvery == 0;
  }
};

}  // namespace

std::unique_ptr<Want> TapFree() { return std::make_unique<Tap>(); }

}  // namespace pr::bot
