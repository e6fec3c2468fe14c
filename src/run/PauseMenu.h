#pragma once
// Pausing a run: Escape, the gamepad's Start or the window losing focus stop the game's time and
// its sound behind a panel with Resume and Main menu. Leaving for the menu ends nothing: no payout,
// nothing saved. Once the run is over there is no pausing.
#include "platform/scene/Component.h"

namespace pr {

class EnemyCount;

class PauseMenu : public Component {
 public:
  /// The pause panel, shown while paused (scene).
  Ref<GameObject> panel;
  /// The run's capture registry: no pause once it says the run is over (null: a run never over;
  /// found at the start when not set).
  Ref<EnemyCount> registry;
  /// Losing the window's focus pauses; off headless, where there is no window to lose.
  bool pauseOnFocusLoss = true;

  bool paused() const { return paused_; }
  /// The run is over: pausing is no longer offered.
  bool runOver() const;

  void Pause();
  void Resume();
  /// Back to the main menu, as if the run had never been.
  void ToMainMenu();

  void Start() override;
  /// Each frame: Escape or Start (or focus loss) pauses; paused, M, the gamepad's Y or Back
  /// leave for the menu (the panel's buttons do the rest).
  void Update() override;
  /// Paused, the time scale stays at 0 whatever else set it this frame (the slow motion's recovery).
  void LateUpdate() override;
  /// A scene left while paused leaves the next one running, its controls alive.
  void OnDestroy() override;

 private:
  void Release(bool resumeSound);
  bool paused_ = false;
  float heldScale_ = 1;  // the time scale when the pause began
};

}  // namespace pr
