#pragma once
// The autoplay bot in the engine: once a frame, after every update, it looks at what the match
// shows (the player, the stewards on screen, hurdles, footballers, prizes, whether he is held and
// whether the run is over) and plays through the virtual controller, the same input path as a
// person's keys and sticks. Headless, it quits a little after the run ends; on the road it goes
// on through the results to the menu and the next run (RoadPlayer.h).
#include <optional>

#include "platform/scene/Engine.h"

namespace pr::bot {

struct AutoplayRoad {
  /// The bot plays the whole road (menu, match, results, menu …) instead of one match.
  bool road = false;
  /// On the road: stop once this many runs are finished and counted by the menu.
  std::optional<long long> runs;
};

void InstallAutoplay(Engine& engine, bool headless, AutoplayRoad road = {});
/// Runs finished under the bot so far.
long long AutoplayFinishedRuns();

}  // namespace pr::bot
