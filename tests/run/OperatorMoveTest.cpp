/*
 * Pins the follow speed by distance: 9 beyond 10, the current speed from 3 to 10, 5 from 2 up to
 * 3, and 0 below 2.
 */
#include "run/OperatorMove.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

TEST(OperatorMove, TrailsFastWhenFarSlowWhenCloseAndStopsClosest) {
  struct Case {
    float distance, current, want;
  };
  for (Case c : {Case{12, 3, 9}, Case{10, 3, 3}, Case{6, 9, 9}, Case{3, 9, 9}, Case{2.9f, 9, 5}, Case{2, 9, 5},
                 Case{1.9f, 9, 0}}) {
    EXPECT_EQ(OperatorMove::SpeedFor(c.distance, c.current), c.want) << c.distance;
  }
}

}  // namespace
}  // namespace pr
