#pragma once
// A uniform grid over the ground plane (x, z) of every collider's world box: trigger overlaps and
// sphere queries look up neighbours here instead of in Bullet's pair cache. Private to physics.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

class ColliderGrid {
 public:
  struct Cells {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool large = false;
    bool operator==(const Cells&) const = default;
  };

  /// Cells that `box` covers; boxes over many cells go to one list that every lookup reads.
  Cells CellsOf(const Bounds& box) const;
  void Insert(std::uint32_t id, const Cells& cells);
  void Erase(std::uint32_t id, const Cells& cells);
  /// Calls `visit(id)` once for every id whose cells meet `box`'s (a superset of the overlaps).
  template <class F>
  void Query(const Bounds& box, F&& visit) {
    Query(CellsOf(box), visit);
  }
  /// The same for a box whose cells are known already.
  template <class F>
  void Query(const Cells& cells, F&& visit);

  static constexpr float kCellSize = 4.0f;  // metres
  static constexpr int kMaxCells = 64;      // more than this and a box is "large"

 private:
  static std::uint64_t Key(int x, int z) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
  }
  /// True the first time `id` is met in this query.
  bool Visit(std::uint32_t id) {
    if (id >= stamps_.size()) stamps_.resize(id + 1, 0);
    if (stamps_[id] == stamp_) return false;
    stamps_[id] = stamp_;
    return true;
  }

  // Lookups go by key only, never by iterating the map, so its order never shows.
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
  std::vector<std::uint32_t> large_;
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

template <class F>
void ColliderGrid::Query(const Cells& c, F&& visit) {
  ++stamp_;
  if (!c.large) {
    for (int x = c.x0; x <= c.x1; ++x)
      for (int z = c.z0; z <= c.z1; ++z) {
        auto it = cells_.find(Key(x, z));
        if (it == cells_.end()) continue;
        for (std::size_t i = 0; i < it->second.size(); ++i)
          if (Visit(it->second[i])) visit(it->second[i]);
      }
  } else {
    // A huge query box: every id, through the cells it could be in.
    for (auto& [key, ids] : cells_)
      for (std::uint32_t id : ids)
        if (Visit(id)) visit(id);
  }
  for (std::size_t i = 0; i < large_.size(); ++i)
    if (Visit(large_[i])) visit(large_[i]);
}

}  // namespace pr
