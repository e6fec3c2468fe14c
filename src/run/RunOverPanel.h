#pragma once
// Stands in for the results screen at the end of a run: once the capture registry says the run is
// over, it ends the run as the results will (the player stops, the spawner goes) and shows a plain
// panel with the run's time; Escape, Start or a click goes back to the main menu. The results
// component replaces it when it exists.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class EnemyCount;
class Text;

class RunOverPanel : public Component {
 public:
  Ref<EnemyCount> registry;
  /// The panel, hidden until the run is over.
  Ref<GameObject> panel;
  /// Shows the run's time.
  Ref<Text> timeText;
  /// The run's on-screen elements, taken away when the panel shows.
  Ref<GameObject> hud;
  /// The on-screen controls, hidden at the end of the run: nothing they do counts any more.
  Ref<GameObject> controls;
  /// The steward spawner, removed at the end of the run.
  Ref<GameObject> spawner;
  /// Real seconds the panel ignores input, so a tap meant for the run does not skip it.
  float lockout = 1;

  /// "mm:ss" of a time in seconds: whole minutes modulo 60, whole seconds of the remainder.
  static std::string MinutesSeconds(double seconds);

  void Start() override;
  void Update() override;

 private:
  void EndRun();

  bool shown_ = false;
  float shownFor_ = 0;
};

}  // namespace pr
