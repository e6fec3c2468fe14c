#pragma once
// The report's "run" section: how long the last run lasted and its tally.
namespace pr::app {

/// Adds the section once; later calls do nothing.
void AddRunReport();

}  // namespace pr::app
