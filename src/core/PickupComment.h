#pragma once
// The commentary line of a bonus pickup: every stun and health pickup posts one, with a special
// line for the tenth of the run; energy pickups post only on the tenth.
#include <optional>
#include <string_view>

#include "platform/math/Math.h"

namespace pr {

enum class PickupKind { Energy, Stun, Health };

struct PickupLine {
  std::string_view key;  // dictionary key
  Color color;
};

class PickupComment {
 public:
  /// The line for a pickup; `count` is the run's count of that kind including this pickup.
  static std::optional<PickupLine> For(PickupKind kind, int count);
  /// Posts that line, in the loaded language, to the commentary feed (if there is one).
  static void Post(PickupKind kind, int count);
};

}  // namespace pr
