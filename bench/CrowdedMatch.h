#pragma once
// The busiest moment of a run, for the benches: the match with every pooled steward spawned
// around the player, who cannot lose.
#include <string>

#include "platform/scene/Engine.h"

namespace pr::bench {

/// Loads the match into `engine` (drawn unless `headless`) and spawns all stewards; false with
/// `why` when the match lacks what that needs.
bool BuildCrowdedMatch(Engine& engine, bool headless, std::string* why);

/// CPU time of every thread of the process, milliseconds.
double ProcessCpuMs();

}  // namespace pr::bench
