#pragma once
// The busiest moment of a run, for the benches: the match with every pooled steward spawned
// around the player, who cannot lose.
#include <string>

#include "platform/scene/Engine.h"

namespace pr::bench {

/// Whether the stewards come on at once or once the intro has handed the game over.
enum class Intro { Skip, PlayOut };

/// Loads the match into `engine` (drawn unless `headless`) and spawns all stewards; false with
/// `why` when the match lacks what that needs.
bool BuildCrowdedMatch(Engine& engine, bool headless, std::string* why, Intro intro = Intro::Skip);

/// CPU time of every thread of the process, milliseconds.
double ProcessCpuMs();

/// CPU time of the calling thread, milliseconds: with many rasterising threads, the drawn frame
/// is as slow as the thread that sets up its draws.
double ThreadCpuMs();

}  // namespace pr::bench
