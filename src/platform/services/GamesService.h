#pragma once
// The games service: the player signed in, a leaderboard that runs' scores are reported to, and
// its display. The installed one is the local service (a table beside the saved state, the local
// user signed in by name); another implementation can replace it with Install.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

struct LeaderboardEntry {
  std::int64_t score = 0;
  /// Local date and time of the report, "YYYY-MM-DD HH:MM".
  std::string when;
  std::string player;
  /// 1 for the best score.
  int rank = 0;
  /// The most recent report of the signed-in player.
  bool last = false;
};

class GamesService {
 public:
  virtual ~GamesService() = default;

  /// The installed service; the local one until another is installed.
  static GamesService& Current();
  /// Replaces the installed service (null puts the local one back).
  static void Install(std::unique_ptr<GamesService> service);

  /// Signs the local player in; `done` hears whether it worked (on the same thread, maybe later).
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool authenticated() const = 0;
  /// The signed-in player's name ("" before sign-in).
  virtual std::string playerName() const = 0;
  /// Reports one run's score to the leaderboard `board`; `done` hears whether it was recorded.
  virtual void ReportScore(std::int64_t score, std::string_view board, std::function<void(bool)> done) = 0;
  /// The best `count` scores of `board`, best first (equal scores: the earlier first); when the
  /// player's last report is not among them it follows as one more entry.
  virtual std::vector<LeaderboardEntry> TopScores(std::string_view board, int count) = 0;

  /// Opens the leaderboard display of `board`: the game's panel, registered with SetDisplay.
  void ShowLeaderboardUI(std::string_view board);
  using Display = std::function<void(std::string_view board)>;
  /// The panel that shows the leaderboard; an empty function removes it.
  void SetDisplay(Display display) { display_ = std::move(display); }

 private:
  Display display_;
};

}  // namespace pr
