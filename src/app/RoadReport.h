#pragma once
// The report's "scenes" (every scene loaded, in order), "runs" (each run the menu started: the
// fee paid, the boosters, the income and the daily reward it earned) and "money" (at the start,
// at the end, and what the runs say it should be at the end).
#include "platform/scene/Engine.h"

namespace pr::app {

void InstallRoadReport(Engine& engine);

}  // namespace pr::app
