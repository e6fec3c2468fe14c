#pragma once
// The leaderboard's panel, shared by the results screen and the main menu: the best ten runs with
// their dates, the last run marked, and a close button. Hidden until the leaderboard opens.
#include "pitch/LeaderboardPanel.h"
#include "platform/scene/Scene.h"

namespace pr::scenes {

GameObject& AddLeaderboardPanel(Transform& root, LeaderboardPanel& board);

}  // namespace pr::scenes
