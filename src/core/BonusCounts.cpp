/*
 * Keeps two tallies indexed by BonusKind that live as long as the program, so they carry over
 * between runs until Reset zeroes them.
 */
#include "core/BonusCounts.h"

namespace pr {

std::array<int, kBonusKinds> BonusCounts::appeared{};
std::array<int, kBonusKinds> BonusCounts::picked{};

std::string_view BonusCounts::Name(int kind) {
  switch (kind) {
    case kBonusEnergy: return "energy";
    case kBonusStun: return "stun";
    case kBonusHealth: return "health";
    case kBonusMoney: return "money";
    default: return "unknown";
  }
}

void BonusCounts::Reset() {
  appeared.fill(0);
  picked.fill(0);
}

}  // namespace pr
