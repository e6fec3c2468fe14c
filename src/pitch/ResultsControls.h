#pragma once
// The keys of the results panel. When the next run can be paid for, Enter or the tap control
// (Space, the gamepad's A) play again once every result row is shown, and Escape continues; when
// it can't, all three continue as the Continue button does. L or the gamepad's Y opens the
// leaderboard; R or the gamepad's X watches the run's replay. An open leaderboard, or a focused
// button that took the key, takes the keys.
#include <functional>
#include <string>

#include "core/ActionPrompt.h"
#include "platform/scene/Component.h"

namespace pr {

class Leaderboard;
class LeaderboardPanel;

class ResultsControls : public Component {
 public:
  /// The results panel; the keys act only while it shows.
  Ref<GameObject> points;
  Ref<Leaderboard> leaderboard;
  Ref<LeaderboardPanel> leaderboardPanel;
  /// Scene: whether the next run can be paid for now, and what starts it (false: nothing paid).
  std::function<bool()> canPlayAgain;
  std::function<bool()> playAgain;
  /// Scene: the keys' prompt, and its dictionary keys with and without "Play again".
  Ref<ActionPrompt> prompt;
  std::string promptKey = "resKeys", promptAgainKey = "resKeysAgain";
  /// Real seconds the shown panel ignores keys, so a tap meant for the run does not skip it.
  float lockout = 0.5f;

  void Update() override;
  /// Watches the run just made (the program takes the request after this frame), then goes on
  /// where Continue would.
  void WatchReplay();
  /// Leaves the results: the achievement gallery after a new star, else the main menu.
  void Continue();
  static std::string NextScene();
  /// Starts the next run when it can be paid for; once the results are left, neither acts again.
  void PlayAgain();

 private:
  bool CanPlayAgain() const { return canPlayAgain && canPlayAgain(); }
  void ShowPrompt(bool again);
  float shownFor_ = 0;
  bool leaving_ = false;
};

}  // namespace pr
