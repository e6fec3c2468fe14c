#pragma once
// Which platform systems a run gets: the real ones in a window, the null ones headless.
#include "app/CommandLine.h"
#include "platform/scene/Engine.h"

namespace pr::app {

/// Adds the systems for this run to the engine. Returns false (with `why`) when a window was asked
/// for and none could be opened.
bool InstallSystems(Engine& engine, const Options& options, std::string* why);

}  // namespace pr::app
