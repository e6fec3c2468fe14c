#pragma once
// What each run the menu started cost and brought, for the report: the fee paid, the boosters,
// the income (the money the run added by the time the menu showed again) and the daily reward
// its time earned. Money at the end = money at the start − fees + incomes + daily rewards.
#include <optional>
#include <string>
#include <vector>

namespace pr {

struct LedgerRun {
  int fee = 0;
  bool coat = false, photo = false, energy = false, speed = false;
  long long income = 0;
  long long dailyReward = 0;
  /// Started from the results' "Play again" rather than from the menu.
  bool retry = false;
  /// The run reached its end (not left half way).
  bool finished = false;
  /// The menu has shown since it, so its income is known.
  bool closed = false;
  /// Achievements it raised: "id:level", in id order.
  std::vector<std::string> achievements;
};

class RunLedger {
 public:
  static std::vector<LedgerRun> runs;
  /// Saved money when the menu first showed.
  static std::optional<long long> moneyAtStart;
  /// Daily rewards for play before the first run of this session (a run of an earlier launch).
  static long long earlierDailyRewards;

  /// The menu shows with `money` saved: the run before it, if any, is closed.
  static void MenuShown(long long money, bool lastRunFinished);
  /// A run starts with `fee` paid (0 for the rewarded one), leaving `money`.
  static void RunStarted(int fee, long long money, bool retry = false);
  /// The run now going on was started from the results, not the menu.
  static bool LastRunRetry() { return !runs.empty() && runs.back().retry; }
  /// The daily run paid `amount` for the time of the last closed run.
  static void DailyReward(long long amount);
  /// Money paid in the hat shop this session.
  static long long spentOnHats;
  static void HatBought(int price);
  static void Clear();

 private:
  static long long moneyAfterFee_;
};

}  // namespace pr
