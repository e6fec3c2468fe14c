/*
 * Keeps a record of the session's runs in static state. RunStarted opens an entry and remembers
 * the balance after the fee; the next MenuShown closes it.
 */
#include "meta/RunLedger.h"

#include "core/Achievements.h"
#include "meta/UIMainMenu.h"

namespace pr {

std::vector<LedgerRun> RunLedger::runs;
std::optional<long long> RunLedger::moneyAtStart;
long long RunLedger::earlierDailyRewards = 0;
long long RunLedger::moneyAfterFee_ = 0;
long long RunLedger::spentOnHats = 0;

void RunLedger::MenuShown(long long money, bool lastRunFinished) {
  // Only the first call sets the starting balance.
  if (!moneyAtStart) moneyAtStart = money;
  if (runs.empty() || runs.back().closed) return;
  LedgerRun& run = runs.back();
  // With 500 left after the fee and 1,200 now, the income is 700. A closed run is skipped above,
  // so showing the menu again changes nothing.
  run.income = money - moneyAfterFee_;
  run.finished = lastRunFinished;
  run.closed = true;
  if (lastRunFinished)
    for (const achievements::RaisedLevel& r : achievements::raisedThisRun)
      run.achievements.push_back(std::to_string(r.id) + ":" + std::to_string(r.level));
}

void RunLedger::RunStarted(int fee, long long money, bool retry) {
  LedgerRun run;
  run.fee = fee;
  run.retry = retry;
  run.coat = UIMainMenu::coat;
  run.photo = UIMainMenu::photo;
  run.energy = UIMainMenu::energy;
  run.speed = UIMainMenu::speed;
  runs.push_back(run);
  moneyAfterFee_ = money;
}

// Credits the latest closed run, or the separate sum if there is none.
void RunLedger::DailyReward(long long amount) {
  for (auto it = runs.rbegin(); it != runs.rend(); ++it)
    if (it->closed) {
      it->dailyReward += amount;
      return;
    }
  earlierDailyRewards += amount;
}

void RunLedger::Clear() {
  runs.clear();
  moneyAtStart.reset();
  earlierDailyRewards = 0;
  moneyAfterFee_ = 0;
  spentOnHats = 0;
}

void RunLedger::HatBought(int price) { spentOnHats += price; }

}  // namespace pr
