#include "bot/AutoplayBrain.h"
#include "bot/Wants.h"

namespace pr::bot {
namespace {

class Tap : public Want {
 public:
  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    move.tap = view.held && mind.frame % AutoplayBrain::kTapEvery == 0;
  }
};

}  // namespace

std::unique_ptr<Want> TapFree() { return std::make_unique<Tap>(); }

}  // namespace pr::bot
