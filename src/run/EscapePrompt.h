#pragma once
// What a held player reads: "tap to break free" only while a tap would count (held, no ball, run
// not over); with the ball in his hands, that taps wait until he has kicked it away.
#include "platform/scene/Component.h"

namespace pr {

class EnemyCount;
class Player;

class EscapePrompt : public Component {
 public:
  Ref<EnemyCount> registry;
  Ref<Player> player;
  /// Shown while taps count.
  Ref<GameObject> tapPrompt;
  /// Shown while he is held with the ball.
  Ref<GameObject> ballPrompt;

  enum class Shown { None, Tap, Ball };
  /// Which prompt fits: nothing while free or once the run is over.
  static Shown For(bool held, bool withball, bool runOver);

  /// Each frame, after the registry and the player have had their say.
  void LateUpdate() override;
};

}  // namespace pr
