#include "platform/physics/ColliderGrid.h"

#include <algorithm>

namespace pr {

namespace {
// Cell index of a coordinate, or nothing for far-off or invalid ones (a body flung away, a NaN):
// those boxes go to the "large" list instead of overflowing the conversion.
bool CellIndex(float v, int& out) {
  double q = static_cast<double>(v) / ColliderGrid::kCellSize;
  // Exactly the q whose floor lies strictly between -1e8 and 1e8.
  if (!(q >= -99999999.0 && q < 1e8)) return false;
  // Floor without the library call: truncate, then step down for negative fractions.
  int c = static_cast<int>(q);
  out = q < static_cast<double>(c) ? c - 1 : c;
  return true;
}
}  // namespace

ColliderGrid::Cells ColliderGrid::CellsOf(const Bounds& box) const {
  Cells c;
  bool valid = CellIndex(box.min.x, c.x0) && CellIndex(box.min.z, c.z0) && CellIndex(box.max.x, c.x1) &&
               CellIndex(box.max.z, c.z1);
  valid = valid && c.x1 >= c.x0 && c.z1 >= c.z0 && c.x1 - c.x0 < kMaxCells && c.z1 - c.z0 < kMaxCells;
  c.large = !valid || (c.x1 - c.x0 + 1) * (c.z1 - c.z0 + 1) > kMaxCells;
  if (c.large) c = Cells{0, 0, -1, -1, true};
  return c;
}

void ColliderGrid::Insert(std::uint32_t id, const Cells& c) {
  if (c.large) {
    large_.push_back(id);
    return;
  }
  for (int x = c.x0; x <= c.x1; ++x)
    for (int z = c.z0; z <= c.z1; ++z) cells_[Key(x, z)].push_back(id);
}

void ColliderGrid::Erase(std::uint32_t id, const Cells& c) {
  auto drop = [id](std::vector<std::uint32_t>& ids) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
  };
  if (c.large) {
    drop(large_);
    return;
  }
  for (int x = c.x0; x <= c.x1; ++x)
    for (int z = c.z0; z <= c.z1; ++z) {
      auto it = cells_.find(Key(x, z));
      if (it != cells_.end()) drop(it->second);
    }
}


}  // namespace pr
