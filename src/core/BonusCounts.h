#pragma once
// How many bonuses of each kind appeared on the pitch in this run and how many the player picked
// up, for the run's report. A shared run record: the spawner counts shows, the player pickups.
#include <array>
#include <string_view>

namespace pr {

/// Bonus kinds, in the spawner's pool order.
enum BonusKind { kBonusEnergy = 0, kBonusStun = 1, kBonusHealth = 2, kBonusMoney = 3, kBonusKinds = 4 };

class BonusCounts {
 public:
  static std::array<int, kBonusKinds> appeared;
  static std::array<int, kBonusKinds> picked;

  /// "energy", "stun", "health", "money".
  static std::string_view Name(int kind);
  static void Reset();
};

}  // namespace pr
