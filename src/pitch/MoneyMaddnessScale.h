#pragma once
// The money-madness gauge. Scoring code never touches it: it appends contributions to `values`,
// which the gauge takes from the front, one at a time, outside madness phases.
#include <deque>

#include "core/RunFeeds.h"
#include "platform/scene/Component.h"

namespace pr {

class MoneyMaddnessScale : public Component {
 public:
  /// Madness contributions, first in, first out. It exists from program start, so a contribution
  /// made before any gauge has started waits here; a match scene's gauge replaces it with an empty
  /// queue when it starts, so contributions left from an earlier run are dropped.
  static inline std::deque<float>& values = RunFeeds::madness;

  static void AddMaddnessPoints(float f);
};

}  // namespace pr
