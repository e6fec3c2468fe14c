/*
 * Runs the daily budget of play time from saved values, so it carries on across scenes. Start
 * either schedules StartCount, which charges the last run through CountDown, or goes straight to
 * the cool-down. When CountDown uses up the budget it pays the reward, stores the end of the
 * cool-down and starts UpdateRefreshDate, which waits for that end and refills the budget.
 */
#include "meta/DailyRun.h"

#include <algorithm>
#include <limits>

#include "core/SavedKeys.h"
#include "core/TimeText.h"
#include "meta/RunLedger.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace {
constexpr float kStepWait = 0.005f;  // shorter than a frame: about one shown second per frame
}  // namespace

// A count of 0 or less also gets 12 hours. CountDown raises the count before DailyRunDate asks, so
// the first completion asks for 1.
LocalSeconds DailyRun::CoolDownFor(int completions) {
  switch (completions) {
    case 1: return 1 * LocalClock::kHour;
    case 2: return 3 * LocalClock::kHour;
    case 3: return 6 * LocalClock::kHour;
    default: return 12 * LocalClock::kHour;
  }
}

LocalSeconds DailyRun::RefreshDate() {
  const LocalSeconds now = LocalClock::Now();
  std::optional<LocalSeconds> stored = LocalClock::Parse(Prefs::GetString(keys::DailyRunRefreshDate));
  if (!stored) return now;
  if (*stored > now + kLongestCoolDown) {
    // The shortened end has to be stored. Otherwise an end 20 hours ahead would be cut to 12 hours
    // from now on each call, and the time shown would stand still until the stored end came within
    // 12 hours.
    Prefs::SetString(keys::DailyRunRefreshDate, LocalClock::Format(now + kLongestCoolDown));
    return now + kLongestCoolDown;
  }
  return *stored;
}

void DailyRun::ShowBudget(int minutes, int seconds) {
  timer = BudgetText(minutes, seconds);
  if (Text* t = remainTimeToRunText.get()) t->text = timer;
}

void DailyRun::Start() {
  if (!Prefs::HasKey(keys::DailyRunRemains)) {
    Prefs::SetFloat(keys::DailyRunRemains, kBudget);
    Prefs::SetString(keys::DailyRunRefreshDate, LocalClock::Format(LocalClock::Now() + LocalClock::kHour));
  }
  timeToRun = Prefs::GetFloat(keys::DailyRunRemains);
  if (timeToRun > 1) {
    MinutesSeconds left = SplitMinutesSeconds(timeToRun);
    ShowBudget(left.minutes, left.seconds);
    if (Prefs::GetFloat(keys::DailyRunLast) > 0) {
      // Set before the short delay, so that busy() already covers the wait for StartCount.
      busy_ = true;
      Schedule("StartCount", 0.1f, [this] { StartCount(); });
    }
    return;
  }
  if (GameObject* on = dailyRunOn.get()) on->SetActive(false);
  if (GameObject* off = dailyRunOff.get()) off->SetActive(true);
  StartRoutine(UpdateRefreshDate(), "UpdateRefreshDate");
}

void DailyRun::StartCount() {
  StartRoutine(CountDown(Prefs::GetFloat(keys::DailyRunLast)), "CountDown");
  // Zeroed once the routine has its own copy of the value, so the next Start does not charge the
  // same run again.
  Prefs::SetFloat(keys::DailyRunLast, 0);
}

Routine DailyRun::CountDown(float runSec) {
  busy_ = true;
  float left = timeToRun - runSec;
  if (runSec >= timeToRun) {
    // Exactly 0, because the test after the animation takes any other value as budget left over.
    left = 0;
    // Added in 64 bits and capped, so a balance near the int limit stops at the maximum instead of
    // overflowing.
    const long long money = static_cast<long long>(Prefs::GetInt(keys::Money)) + kReward;
    Prefs::SetInt(keys::Money, static_cast<int>(std::min<long long>(money, std::numeric_limits<int>::max())));
    RunLedger::DailyReward(kReward);
  }
  // Stored before the first wait, like the money above, so leaving the scene during the animation
  // loses neither.
  Prefs::SetFloat(keys::DailyRunRemains, left);
  MinutesSeconds from = SplitMinutesSeconds(timeToRun);
  const MinutesSeconds to = SplitMinutesSeconds(left);
  AudioSource* sound = audioSource.get();
  if (sound) sound->Play();
  // Down a second at a time; the minutes only ever fall, so the count always ends.
  while (from.minutes > to.minutes) {
    // With 599 seconds left and a run of 100, the display goes from 9:59 to 8:19: this loop
    // empties the 59 seconds, the minute drops to 8:59, and the last loop counts 59 down to 19.
    while (from.seconds > 0) {
      --from.seconds;
      ShowBudget(from.minutes, from.seconds);
      co_await Seconds(kStepWait);
    }
    --from.minutes;
    from.seconds = 59;
    ShowBudget(from.minutes, from.seconds);
  }
  while (from.seconds > to.seconds) {
    --from.seconds;
    ShowBudget(from.minutes, from.seconds);
    co_await Seconds(kStepWait);
  }
  // The reference is looked up again because the source may have gone during the waits.
  if ((sound = audioSource.get())) sound->Stop();
  if (left != 0) {
    busy_ = false;
    co_return;
  }
  Prefs::SetInt(keys::DailyRunsComplete, Prefs::GetInt(keys::DailyRunsComplete) + 1);
  if (Text* c = cash.get()) c->text = MoneyText(Prefs::GetInt(keys::Money));
  if ((sound = audioSource.get()) && audioCashReward) sound->PlayOneShot(audioCashReward);
  if (GameObject* on = dailyRunOn.get()) on->SetActive(false);
  if (GameObject* off = dailyRunOff.get()) off->SetActive(true);
  DailyRunDate();
  busy_ = false;
  StartRoutine(UpdateRefreshDate(), "UpdateRefreshDate");
}

void DailyRun::DailyRunDate() {
  const LocalSeconds end = LocalClock::Now() + CoolDownFor(Prefs::GetInt(keys::DailyRunsComplete));
  Prefs::SetString(keys::DailyRunRefreshDate, LocalClock::Format(end));
}

Routine DailyRun::UpdateRefreshDate() {
  LocalSeconds left = RefreshDate() - LocalClock::Now();
  while (left > 0) {
    if (Text* t = tillNextTimeText.get()) t->text = CoolDownText(left);
    co_await RealSeconds(1);  // the local clock runs on real time
    left = RefreshDate() - LocalClock::Now();
  }
  // Reached at once if the end has already passed. The number of completions is kept, so the next
  // cool-down is longer, up to 12 hours.
  Prefs::SetFloat(keys::DailyRunRemains, kBudget);
  if (Text* t = remainTimeToRunText.get()) t->text = "00:09:59";
  if (GameObject* on = dailyRunOn.get()) on->SetActive(true);
  if (GameObject* off = dailyRunOff.get()) off->SetActive(false);
}

}  // namespace pr
