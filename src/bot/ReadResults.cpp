#include "bot/Wants.h"

namespace pr::bot {
namespace {

constexpr int kReadFrames = 90;  // about three seconds at 30 frames a second

class Read : public Want {
 public:
  bool Leave(const AutoplayView& view) override {
    // The total is the last line to appear; reading starts once it has.
    if (!view.resultsRevealed || view.resultLines.empty()) {
      readFor_ = 0;
      return false;
    }
    return ++readFor_ >= kReadFrames;
  }

 private:
  int readFor_ = 0;
};

}  // namespace

std::unique_ptr<Want> ReadResults() { return std::make_unique<Read>(); }

}  // namespace pr::bot
