#pragma once
// The games service on a desktop: the local user signed in by name, and each leaderboard a set of
// rows in the table "leaderboard" of the saved-state database, so a report made during a payout
// joins its Prefs::Transaction. Nothing goes over the network.
#include <functional>

#include "platform/services/GamesService.h"
#include "platform/services/LocalClock.h"

namespace pr {

class LocalGamesService : public GamesService {
 public:
  LocalGamesService();

  void Authenticate(std::function<void(bool)> done) override;
  bool authenticated() const override { return !player_.empty(); }
  std::string playerName() const override { return player_; }
  void ReportScore(std::int64_t score, std::string_view board, std::function<void(bool)> done) override;
  std::vector<LeaderboardEntry> TopScores(std::string_view board, int count) override;

  /// The local user's name: $USER, else the password database's entry, else "Player".
  static std::string LocalUserName();
  /// Where report times come from: the game's local clock, which `--clock` and tests can set.
  void SetClock(std::function<LocalSeconds()> now) { now_ = std::move(now); }

 private:
  bool EnsureTable();
  std::string player_;
  std::function<LocalSeconds()> now_;
};

}  // namespace pr
