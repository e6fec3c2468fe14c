#pragma once
// Signs the player in to the games service when its scene starts, and opens the leaderboard.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class Leaderboard : public Component {
 public:
  /// The games service's best-run leaderboard.
  std::string leaderboardId = "best_run";

  /// Scene start: sign-in; its result is not used.
  void Start() override;
  void ShowLeaderBoardUI();
};

}  // namespace pr
