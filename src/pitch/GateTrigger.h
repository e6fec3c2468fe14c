#pragma once
// A goal's trigger volume inside the goal mouth: a ball, or the player carrying the ball, entering
// it scores on this side, raises the scoreboard's count for it and sets off the celebration.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class GoalCelebration;
class Text3D;

class GateTrigger : public Component {
 public:
  /// The left goal (else the right one).
  bool left = true;
  /// The scoreboard's goal counts of the left and the right side; they always hold a whole number.
  Ref<Text3D> scr1, scr2;
  /// Fireworks behind this goal and the crowd's roar.
  Ref<GoalCelebration> celebration;

  /// Half the side of the centre square a kick must come from for a centre goal, metres.
  static constexpr float kCentreHalf = 9.5f;
  /// Both coordinates within ±9.5, bounds included.
  static bool FromCentre(Vec2 kickedAt);

  /// Scores what counts: nothing during a money-madness phase.
  void OnTriggerEnter(Collider& other) override;

 private:
  /// One more on this side's board and tally; the flag rule.
  void CountGoal(bool playerCarriesFlag);
};

}  // namespace pr
