#pragma once
// Which platform systems a run gets: the real ones in a window, the null ones headless.
#include "app/CommandLine.h"
#include "platform/scene/Engine.h"

namespace pr::app {

/// Why the systems could not be installed: the machine (no window) or the command (a bad input
/// script, which the user fixes: exit status 2).
enum class SetupFailure { Environment, Usage };

/// Adds the systems for this run to the engine. Returns false (with `why`, and `failure` when
/// given) when a window was asked for and none could be opened, or the input script is malformed.
bool InstallSystems(Engine& engine, const Options& options, std::string* why, SetupFailure* failure = nullptr);

}  // namespace pr::app
