#include "run/ViewWidth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"

namespace pr {
namespace {

TEST(ViewWidth, OpensTheViewInTallWindowsOnly) {
  struct Case {
    float aspect, want;
  };
  // 36° up and down shows 60° across at 16:9; at 9:16 it needs 47.9° to show 28° across.
  for (Case c : {Case{16.0f / 9, 36}, Case{4.0f / 3, 36}, Case{1, 36}, Case{9.0f / 16, 47.9f}, Case{0.5f, 53.0f}}) {
    const float fov = ViewWidth::FieldOfViewFor(36, 28, c.aspect);
    EXPECT_NEAR(fov, c.want, 0.1f) << c.aspect;
    const float across = 2 * std::atan(std::tan(fov * 0.5f * kDeg2Rad) * c.aspect) * kRad2Deg;
    EXPECT_GE(across, 28 - 1e-3f) << c.aspect;
  }
}

}  // namespace
}  // namespace pr
