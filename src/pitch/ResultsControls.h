#pragma once
// The keys of the results panel: Escape, Enter or the gamepad's A continue as the Continue
// button does; L or the gamepad's Y opens the leaderboard; R or the gamepad's X watches the run's
// replay. An open leaderboard takes the keys.
#include <string>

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
  /// Real seconds the shown panel ignores keys, so a tap meant for the run does not skip it.
  float lockout = 0.5f;

  void Update() override;
  /// Watches the run just made (the program takes the request after this frame), then goes on
  /// where Continue would.
  void WatchReplay();
  /// Leaves the results: the achievement gallery after a new star, else the main menu.
  void Continue();
  static std::string NextScene();

 private:
  float shownFor_ = 0;
};

}  // namespace pr
