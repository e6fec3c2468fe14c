/*
 * Asks the games service for a sign-in unless the player has one, and opens the board by id.
 */
#include "pitch/Leaderboard.h"

#include "platform/services/GamesService.h"

namespace pr {

void Leaderboard::Start() {
  GamesService& service = GamesService::Current();
  if (!service.authenticated()) service.Authenticate([](bool) {});
}

void Leaderboard::ShowLeaderBoardUI() { GamesService::Current().ShowLeaderboardUI(leaderboardId); }

}  // namespace pr
