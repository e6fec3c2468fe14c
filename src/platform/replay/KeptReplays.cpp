/*
 * Writes a run's record to the last-run file, then loads the best-run file to decide whether this
 * run replaces that too; the first failure ends the attempt and is printed once per process.
 */
#include "platform/replay/KeptReplays.h"

#include <cstdio>
#include <utility>

#include "platform/device/MessageText.h"
#include "platform/storage/Paths.h"

namespace pr {
namespace {

std::filesystem::path ReplayDir() { return Paths::DataDir() / "replays"; }

void SayOnce(const std::string& why) {
  static bool said = false;
  if (std::exchange(said, true)) return;
  std::fprintf(stderr, "pitchrun: the run's replay was not kept: %s\n", Printable(why, 200).c_str());
}

}  // namespace

std::filesystem::path LastReplayFile() { return ReplayDir() / "last.replay"; }
std::filesystem::path BestReplayFile() { return ReplayDir() / "best.replay"; }

void KeepReplay(const ReplayRecord& record) {
  std::error_code ec;
  std::filesystem::create_directories(ReplayDir(), ec);
  std::string why;
  if (ec) return SayOnce(ec.message());
  if (!SaveReplay(LastReplayFile(), record, &why)) return SayOnce(why);
  ReplayRead best = LoadReplay(BestReplayFile(), record.gameVersion);
  // A tie keeps the older best, while one recorded by another game version loads without a record
  // and is replaced.
  if (best.record && best.record->income >= record.income) return;
  if (!SaveReplay(BestReplayFile(), record, &why)) SayOnce(why);
}

}  // namespace pr
