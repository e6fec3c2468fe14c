#pragma once
// The autoplay bot: plays the match as a fair player would, through the virtual controller (the
// same input path as a person's keys and sticks). It looks only at what the screen shows: where
// the player, the stewards and the hurdles are, whether the player is held, and whether the run
// is over. It runs from the nearest stewards, keeps off the pitch edges, takes hurdles head-on,
// taps to break free, and stops when the run ends.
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
  bool held = false;
  bool runOver = false;
};

/// The bot's choice for one frame.
struct AutoplayMove {
  Vec2 stick;  // x right (+world x), y up (+world z)
  bool tap = false;
};

class AutoplayBrain {
 public:
  /// Half the pitch the bot keeps inside, metres (x, z).
  static constexpr float kHalfLength = 48;
  static constexpr float kHalfWidth = 30;
  /// Stewards farther than this are ignored, metres.
  static constexpr float kSight = 22;
  /// Frames between escape taps: about 7.5 taps a second, a quick but human thumb.
  static constexpr int kTapEvery = 4;

  AutoplayMove Decide(const AutoplayView& view);

 private:
  long long frame_ = 0;
  Vec3 lastDirection_{0, 0, 1};
};

/// Adds the bot to the engine: it sees and steers once a frame, after every update.
void InstallAutoplay(Engine& engine, const Options& options);

}  // namespace pr::app
