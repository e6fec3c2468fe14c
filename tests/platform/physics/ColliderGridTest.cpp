// The grid's cells of a box: the floor of each coordinate over the cell size, and far-off or
// invalid boxes sent to the "large" list.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/ColliderGrid.h"

namespace pr::test {
namespace {

TEST(ColliderGridTest, CellsAreTheFloorOfEachCoordinate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  constexpr float k = ColliderGrid::kCellSize;
  // Coordinates on both sides of cell borders, zero of both signs, and the edge of the valid range.
  const float coords[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 3.999f, 4.0f, 4.001f, -3.999f, -4.0f, -4.001f,
                          -8.0f, 57.25f, -57.25f, 4e8f - 64, -4e8f + 64, 4e8f, -4e8f, 1e9f, -1e9f, nan, inf, -inf};
  for (float x : coords) {
    ColliderGrid grid;
    ColliderGrid::Cells c = grid.CellsOf({{x, 0, -1}, {x, 0, 1}});
    double cell = std::floor(static_cast<double>(x) / k);
    if (!(cell > -1e8 && cell < 1e8)) {
      EXPECT_TRUE(c.large) << x;
      continue;
    }
    ASSERT_FALSE(c.large) << x;
    EXPECT_EQ(c.x0, static_cast<int>(cell)) << x;
    EXPECT_EQ(c.x1, static_cast<int>(cell)) << x;
    EXPECT_EQ(c.z0, -1) << x;
    EXPECT_EQ(c.z1, 0) << x;
  }
}

TEST(ColliderGridTest, QueriesFindEachIdOnceInTheCellsTheyMeet) {
  ColliderGrid grid;
  auto add = [&](std::uint32_t id, Bounds box) { grid.Insert(id, grid.CellsOf(box)); };
  add(0, {{-1, 0, -1}, {1, 0, 1}});        // four cells round the origin
  add(1, {{10, 0, 10}, {11, 0, 11}});      // one cell far off
  add(2, {{-500, 0, -1}, {500, 0, 1}});    // too many cells: the large list
  std::vector<std::uint32_t> seen;
  auto collect = [&](std::uint32_t id) { seen.push_back(id); };
  grid.Query(Bounds{{-2, 0, -2}, {2, 0, 2}}, collect);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 2}));
  seen.clear();
  grid.Query(grid.CellsOf({{10.5f, 0, 10.5f}, {10.6f, 0, 10.6f}}), collect);
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2}));
}

}  // namespace
}  // namespace pr::test
