#pragma once
// The autoplay bot: plays the match as a fair player would, through the virtual controller (the
// same input path as a person's keys and sticks). It looks only at what the screen shows: where
// the player, the stewards and the hurdles are, whether the player is held, and whether the run
// is over (stewards off the screen's edges go unseen). Each few frames it weighs a ring of ways to run by where each would take the player in the
// next second or two: away from the stewards who would close in, clear of footballers, inside the
// playing area (so along an edge it circles round rather than into the boards), towards open
// space and to what scores (cones, the loose ball; with the ball, the nearer goal, where it holds
// the button to charge a kick and lets go). With every steward in sight a few metres off it stands
// still to dance for points and runs when one comes close. It takes hurdles head-on, taps to break
// free, and stops when the run ends.
#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "platform/math/Math.h"
#include "platform/scene/Engine.h"

namespace pr::app {

/// What the bot sees in one frame.
struct AutoplayView {
  Vec3 player;
  Vec3 facing{0, 0, 1};
  std::vector<Vec3> stewards;
  std::vector<Vec3> hurdles;  // closest points of the hurdles to the player
  std::vector<Vec3> figures;  // footballers and the referee, who stand in the way
  std::vector<Vec3> prizes;   // what scores when run into: cones, the loose ball
  bool held = false;
  bool withBall = false;  // the ball is at his feet
  bool runOver = false;
};

/// The bot's choice for one frame.
struct AutoplayMove {
  Vec2 stick;  // x right (+world x), y up (+world z)
  bool tap = false;
  bool hold = false;  // the hold button is down
};

class AutoplayBrain {
 public:
  /// Half the area the bot plays in, metres (x, z): the pitch, short of the goal mouths and
  /// touchlines; the boards stand a few metres beyond.
  static constexpr float kHalfLength = 46;
  static constexpr float kHalfWidth = 29;
  /// Stewards farther than this are ignored, metres.
  static constexpr float kSight = 26;
  /// Frames between escape taps: about 7.5 taps a second, a quick but human thumb.
  static constexpr int kTapEvery = 4;
  /// Frames between changes of mind: a person reacts in about a fifth of a second.
  static constexpr int kThinkEvery = 6;
  /// Frames the hold button is kept down to charge a kick.
  static constexpr int kChargeFrames = 24;
  /// Metres from the goal line's centre within which a kick is tried.
  static constexpr float kShootingRange = 24;

  AutoplayMove Decide(const AutoplayView& view);

  /// How bad it looks to run along `way` (unit, flat) from here: lower is better.
  float Cost(const AutoplayView& view, Vec3 way) const;

 private:
  Vec3 Choose(const AutoplayView& view) const;
  bool ShouldDance(const AutoplayView& view) const;

  long long frame_ = 0;
  int charging_ = 0;  // frames the hold button has been down
  bool dancing_ = false;
  Vec3 lastDirection_{0, 0, 1};
};

/// Adds the bot to the engine: it sees and steers once a frame, after every update.
void InstallAutoplay(Engine& engine, const Options& options);

}  // namespace pr::app
