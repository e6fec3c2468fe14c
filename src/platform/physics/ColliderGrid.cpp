#include "platform/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>

namespace pr {

ColliderGrid::Cells ColliderGrid::CellsOf(const Bounds& box) const {
  Cells c;
  c.x0 = static_cast<int>(std::floor(box.min.x / kCellSize));
  c.z0 = static_cast<int>(std::floor(box.min.z / kCellSize));
  c.x1 = static_cast<int>(std::floor(box.max.x / kCellSize));
  c.z1 = static_cast<int>(std::floor(box.max.z / kCellSize));
  long long count = (static_cast<long long>(c.x1) - c.x0 + 1) * (static_cast<long long>(c.z1) - c.z0 + 1);
  c.large = !(count > 0 && count <= kMaxCells);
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

bool ColliderGrid::Visit(std::uint32_t id) {
  if (id >= stamps_.size()) stamps_.resize(id + 1, 0);
  if (stamps_[id] == stamp_) return false;
  stamps_[id] = stamp_;
  return true;
}

}  // namespace pr
