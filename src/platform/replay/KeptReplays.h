#pragma once
// The replays kept in the data directory: the last run and the best run by income.
#include <filesystem>

#include "platform/replay/ReplayFile.h"

namespace pr {

std::filesystem::path LastReplayFile();
std::filesystem::path BestReplayFile();
/// Keeps `record` as the last run, and as the best one when its income beats the best kept (or
/// none can be read). Older replays are replaced. A failure is said once on stderr.
void KeepReplay(const ReplayRecord& record);

}  // namespace pr
