#pragma once
// The autoplay bot's mind: it plays the match as a fair player would, from what the screen shows
// (AutoplayView). Each few frames it weighs a ring of ways to run by what its wants (Wants.h) make
// of each over the next second or two, lets a want bend the chosen way, and settles what to do
// until the next change of mind; every frame its wants press the buttons. It stops when the run
// ends.
#include <memory>
#include <vector>

#include "bot/BotView.h"
#include "bot/Want.h"

namespace pr::bot {

class AutoplayBrain {
 public:
  /// Frames between escape taps: about 7.5 taps a second, a quick but human thumb.
  static constexpr int kTapEvery = 4;
  /// Frames between changes of mind: a person reacts in about a fifth of a second.
  static constexpr int kThinkEvery = 6;
  /// Frames the hold button is kept down to charge a kick.
  static constexpr int kChargeFrames = 24;
  /// Metres from the goal line's centre within which a kick is tried.
  static constexpr float kShootingRange = 24;

  /// With every want of DefaultWants().
  AutoplayBrain();
  explicit AutoplayBrain(std::vector<std::unique_ptr<Want>> wants);

  AutoplayMove Decide(const AutoplayView& view);
  /// While the results show: true once a want is done with them.
  bool Leave(const AutoplayView& view);

  /// How bad it looks to run along `way` (unit, flat) from here: lower is better.
  float Cost(const AutoplayView& view, Vec3 way);

 private:
  void LookAll(const AutoplayView& view);
  float Weigh(Vec3 way) const;
  Vec3 Choose(const AutoplayView& view);

  std::vector<std::unique_ptr<Want>> wants_;
  Mind mind_;
};

}  // namespace pr::bot
