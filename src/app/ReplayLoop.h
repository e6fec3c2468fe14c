#pragma once
// The frame loop of a replay: each frame its recorded duration; in a window, paced at the
// watcher's speed with the replay bar over it.
#include <string>

#include "app/CommandLine.h"
#include "app/ReplaySession.h"

namespace pr::app {

/// Runs the replay to its end, the watcher's leaving, or the limits of the command line. False
/// when it stopped at a checksum that no longer matched.
bool RunReplayLoop(Engine& engine, const Options& options, ReplaySession& session);
/// Minutes and seconds, "m:ss".
std::string ReplayClock(double seconds);

}  // namespace pr::app
