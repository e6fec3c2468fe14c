#pragma once
// The autoplay bot in the engine: once a frame, after every update, it looks at what the match
// shows (the player, the stewards on screen, hurdles, footballers, prizes, whether he is held and
// whether the run is over) and plays through the virtual controller, the same input path as a
// person's keys and sticks. Headless, it quits a little after the run ends.
#include "platform/scene/Engine.h"

namespace pr::bot {

void InstallAutoplay(Engine& engine, bool headless);

}  // namespace pr::bot
