#pragma once
// The run's shared feeds: commentary lines and money-madness contributions. Scoring code anywhere
// appends to them; the commentary display (CommentSystem) and the gauge (MoneyMaddnessScale) take
// them from the front. They live here so that scoring in core needs neither of those components.
#include <deque>
#include <string>

#include "core/ComClass.h"

namespace pr {

class RunFeeds {
 public:
  /// Commentary lines, first in, first out (CommentSystem::com).
  static std::deque<ComClass> comments;
  /// Madness contributions, first in, first out (MoneyMaddnessScale::values).
  static std::deque<float> madness;

  static void AddComment(std::string t, Color c);
  static void AddMaddnessPoints(float f);
};

}  // namespace pr
