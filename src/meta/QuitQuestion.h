#pragma once
// Escape in the main menu asks before the game closes: a small panel with quit and stay. While it
// shows, Enter or the gamepad's A quits, Escape, Start or the gamepad's B stays.
#include "platform/scene/Component.h"

namespace pr {

class QuitQuestion : public Component {
 public:
  /// The question's panel, hidden until asked.
  Ref<GameObject> panel;
  /// What the question stands in front of (the menu's own buttons), hidden while it asks so their
  /// keys cannot answer for it.
  Ref<GameObject> behind;

  bool asking() const { return panel && panel->activeSelf(); }
  void Ask();
  /// The menu's own buttons can be reached: nothing stands in front of them.
  bool BehindInFront() const;
  void Quit();
  void Stay();

  void Start() override;
  /// The keys: Escape asks; while asking, the panel's keys answer.
  void Update() override;
};

}  // namespace pr
