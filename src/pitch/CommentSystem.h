#pragma once
// The stadium commentary. Any part of the game posts a message by appending to the feed `com`;
// the display drains it from the front.
#include <deque>
#include <string>

#include "core/RunFeeds.h"
#include "platform/scene/Component.h"

namespace pr {

class CommentSystem : public Component {
 public:
  /// The commentary feed, first in, first out. It exists from program start, so a message posted
  /// before any display has started waits here; a display replaces it with an empty feed when it
  /// starts, so messages left from an earlier scene are never shown.
  static inline std::deque<ComClass>& com = RunFeeds::comments;

  static void AddComment(std::string t, Color c);
};

}  // namespace pr
