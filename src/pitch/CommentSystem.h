#pragma once
// The stadium commentary. Any part of the game posts a message by appending to the feed `com`;
// the display drains it from the front, one line a frame, each line on the first free row.
#include <deque>
#include <string>
#include <vector>

#include "core/RunFeeds.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace pr {

class CommentSystem : public Component {
 public:
  /// The commentary feed, first in, first out. It exists from program start, so a message posted
  /// before any display has started waits here; a display replaces it with an empty feed when it
  /// starts, so messages left from an earlier scene are never shown.
  static inline std::deque<ComClass>& com = RunFeeds::comments;

  /// The screen layer comments are created under.
  Ref<GameObject> canvas;
  /// One comment: a text widget with a `Comment`.
  Prefab comment_prefab;
  /// Canvas units between the rows of lines on screen at once.
  float rowHeight = 64;

  /// Seconds a comment lives at most.
  static constexpr float kLifetime = 2.1f;

  static void AddComment(std::string t, Color c);

  /// Starts with an empty feed.
  void Start() override;
  /// Shows the front entry, if there is one.
  void Update() override;
  /// Shows one entry and takes it off the feed; the comment goes after kLifetime seconds.
  Routine DrawComment();

 private:
  /// The lowest row no comment still on screen uses.
  int FreeRow();
  std::vector<std::pair<Ref<GameObject>, int>> shown_;
};

}  // namespace pr
