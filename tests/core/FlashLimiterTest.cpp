// The flash limiter: fewer than three onsets in any second, counted frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "core/FlashLimiter.h"

namespace pr {
namespace {

constexpr double kFrame = 1.0 / 30.0;

TEST(FlashLimiter, AllowsTwoOnsetsInAnySecondAndTheNextOnceTheOldestIsASecondOld) {
  struct Case {
    int frame;  // the frame at 30 a second that asks
    bool allowed;
  };
  const Case cases[] = {
      {0, true},  {1, true},  {2, false},  {29, false},  // the first second is full
      {30, true},                                        // frame 0's onset is a second old
      {31, true}, {32, false}, {59, false}, {61, true},  {90, true}, {91, true}, {92, false},
  };
  FlashLimiter limiter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(limiter.Allow(c.frame * kFrame), c.allowed);
  }
}

TEST(FlashLimiter, AFlashAskedForEveryFrameForTenSecondsNeverPassesTwoInASlidingSecond) {
  FlashLimiter limiter;
  std::vector<double> onsets;
  for (int frame = 0; frame < 300; ++frame)
    if (limiter.Allow(frame * kFrame)) onsets.push_back(frame * kFrame);
  for (std::size_t i = 0; i < onsets.size(); ++i) {
    int inSecond = 0;
    for (double t : onsets)
      if (t >= onsets[i] && t < onsets[i] + 1.0 - 1e-9) ++inSecond;
    EXPECT_LE(inSecond, FlashLimiter::kMaxPerSecond) << "from " << onsets[i];
  }
  EXPECT_GE(onsets.size(), 19u) << "and it does not starve them: about two a second";
}

TEST(FlashLimiter, OffItAllowsEveryFlashAndCountsNone) {
  FlashLimiter::on = false;
  FlashLimiter::Shared().Clear();
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(FlashLimiter::AllowNow());
  EXPECT_EQ(FlashLimiter::Shared().Recent(0), 0);
}

}  // namespace
}  // namespace pr
