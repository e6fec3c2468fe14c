#include "bot/Wants.h"

namespace pr::bot {
namespace {

// Frames of standing still before the shutter: the player has stopped, as a photo needs.
constexpr int kSettleFrames = 5;

class Photos : public Want {
 public:
  void Act(const AutoplayView& view, Mind& mind, AutoplayMove& move) override {
    // A star in sight is worth the wait: PhotographStars takes that photo.
    const bool safe = mind.standStill && !view.held && !view.withBall && view.stars.empty();
    standing_ = safe ? standing_ + 1 : 0;
    if (standing_ >= kSettleFrames && view.photoReady) {
      move.tap = true;
      standing_ = 0;
    }
  }

  void Rest() override { standing_ = 0; }

 private:
  int standing_ = 0;  // frames stood still in safety so far
};

}  // namespace

std::unique_ptr<Want> TakePhotos() { return std::make_unique<Photos>(); }

}  // namespace pr::bot
