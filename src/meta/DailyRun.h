#pragma once
// The daily run: a budget of 9:59 of play. Each finished run's time comes off it the next time
// the menu shows, with a fast countdown on the panel; using it up pays 10,000 and starts a
// cool-down (1, 3, 6, then 12 hours by the number of completions), shown ticking, after which the
// budget is whole again. Times are the platform's local clock.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/services/LocalClock.h"
#include "platform/ui/Text.h"

namespace pr {

class DailyRun : public Component {
 public:
  Ref<GameObject> dailyRunOn;
  Ref<GameObject> dailyRunOff;
  /// Seconds: the budget read when the panel started.
  float timeToRun = 0;
  Ref<Text> remainTimeToRunText;
  Ref<Text> tillNextTimeText;
  /// The menu's money display, refreshed after the reward.
  Ref<Text> cash;
  /// Plays its scene clip (the countdown) and then the reward.
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> audioCashReward;
  std::string timer;

  static constexpr float kBudget = 599;  // seconds
  static constexpr int kReward = 10000;
  /// The longest cool-down: a stored end further ahead than this (the clock went back) counts as
  /// this long from now.
  static constexpr LocalSeconds kLongestCoolDown = 12 * LocalClock::kHour;
  /// Seconds of cool-down after `completions` completions: 1, 3, 6, then 12 hours.
  static LocalSeconds CoolDownFor(int completions);

  /// Scene start: a first budget, then the countdown of the last run or the cool-down.
  void Start() override;
  /// Takes the saved last run off the budget, then marks it taken.
  void StartCount();
  Routine CountDown(float runSec);
  /// Stores the end of the next cool-down.
  void DailyRunDate();
  Routine UpdateRefreshDate();
  /// The stored end of the cool-down, read as the rules allow: unreadable ends it now, one too far
  /// ahead is brought back to the longest cool-down from now (and stored so).
  static LocalSeconds RefreshDate();

  /// A countdown is due or running (the autoplay bot waits for it).
  bool busy() const { return busy_; }

 private:
  void ShowBudget(int minutes, int seconds);
  bool busy_ = false;
};

}  // namespace pr
