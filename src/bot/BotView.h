#pragma once
// What the autoplay bot sees of one frame, and what it does about it.
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace pr::bot {

/// What the bot sees in one frame.
struct AutoplayView {
  Vec3 player;
  Vec3 facing{0, 0, 1};
  std::vector<Vec3> stewards;
  std::vector<Vec3> hurdles;  // closest points of the hurdles to the player
  std::vector<Vec3> figures;  // footballers and the referee, who stand in the way
  std::vector<Vec3> prizes;   // what scores when run into: cones, the loose ball
  std::vector<Vec3> tacklers;  // stewards who slide in instead of holding on (also in `stewards`)
  std::vector<Vec3> money;     // money bonuses on screen during a money-madness phase
  std::vector<Vec3> balls;     // loose balls on screen in the playing area
  std::vector<Vec3> stars;     // footballers on screen with a star over their heads
  std::vector<Vec3> flags;     // flags on screen he could pick up: the corner flags, dropped ones
  bool withFlag = false;       // the flag is in his hand
  bool photoReady = false;     // the photo cooldown bar is empty
  bool introPlaying = false;   // he is being run onto the pitch: no control yet
  bool madness = false;        // a money-madness phase is on (its overlay shows)
  std::vector<Vec3> bonuses;   // bonuses showing on the pitch: drinks, rockets, hot dogs, money
  bool held = false;
  bool holdToBreakFree = false;  // the assist is on: holding the tap key counts the taps
  bool withBall = false;  // the ball is at his feet
  bool runOver = false;
  int lesson = -1;        // the lesson played (0 … 3), or -1 in the match
  /// The results panel: paid and shown, every line revealed, and the lines it shows.
  bool resultsPaid = false;
  bool resultsRevealed = false;
  std::vector<std::string> resultLines;
};

/// The bot's choice for one frame.
struct AutoplayMove {
  Vec2 stick;  // x right (+world x), y up (+world z)
  bool tap = false;
  bool hold = false;  // the hold button is down
  bool tapHeld = false;  // the tap key is kept down (hold to break free)
};

/// What the bot has in mind between frames, shared by its wants.
struct Mind {
  long long frame = 0;         // frames decided so far, this one included
  Vec3 direction{0, 0, 1};     // the way it runs (unit, flat)
  bool standStill = false;     // a want keeps the stick at rest (the hold button still steers)
};

}  // namespace pr::bot
