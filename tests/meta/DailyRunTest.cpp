// The daily run: the first budget, a run's time counted off, the reward and the cool-downs, the
// budget restored, and refresh dates that cannot be trusted.
#include <gtest/gtest.h>

#include "core/SavedKeys.h"
#include "meta/DailyRun.h"
#include "platform/services/LocalClock.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class Daily : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // With the clock started at a known moment, the refresh dates the tests expect can be written
    // out in full: an hour after 18:00:00 is 19:00:00.
    LocalClock::StartAt(kNow);
  }
  void TearDown() override {
    // The clock is shared by the process, so later tests need it back on system time.
    LocalClock::StartAtSystemTime();
    EngineFixture::TearDown();
  }
  void Open() {
    // The references are wired while the scene is built, before the step that runs the component.
    // A second Open loads a new scene, so daily is looked up again each time.
    Load([](Scene& s) {
      auto& d = s.CreateObject("Daily").AddComponent<DailyRun>();
      d.dailyRunOn = &s.CreateObject("On");
      d.dailyRunOff = &s.CreateObject("Off");
      d.dailyRunOff->SetActive(false);
      d.remainTimeToRunText = &s.CreateObject("Remain").AddComponent<pr::Text>();
      d.tillNextTimeText = &s.CreateObject("Till").AddComponent<pr::Text>();
      d.cash = &s.CreateObject("Cash").AddComponent<pr::Text>();
    });
    Step();
    daily = scene().Find("Daily")->GetComponent<DailyRun>();
  }
  /// The budget, as a cool-down's end of `fromNow` seconds.
  void CoolingDown(LocalSeconds fromNow) {
    Prefs::SetFloat(keys::DailyRunRemains, 0);
    Prefs::SetString(keys::DailyRunRefreshDate, LocalClock::Format(kNow + fromNow));
  }
  std::string Shown(const char* name) { return scene().FindIncludingInactive(name)->GetComponent<pr::Text>()->text; }
  bool Available() { return scene().FindIncludingInactive("On")->activeSelf() && !scene().FindIncludingInactive("Off")->activeSelf(); }
  void RunUntilIdle() {
    // Stops after 3600 frames even if the count never ends, so a stuck count fails a check instead
    // of hanging the test.
    for (int i = 0; i < 30 * 120 && daily->busy(); ++i) Step();
  }

  const LocalSeconds kNow = *LocalClock::Parse("2026-12-24 18:00:00");
  DailyRun* daily = nullptr;
};

TEST_F(Daily, TheFirstStartOpensAWholeBudgetAndTakesNothingOff) {
  Open();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 599);
  EXPECT_EQ(Prefs::GetString(keys::DailyRunRefreshDate), "2026-12-24 19:00:00");
  EXPECT_EQ(Shown("Remain"), "00:09:59");
  EXPECT_FALSE(daily->busy());
}

TEST_F(Daily, ARunCountsDownFastToWhatIsLeft) {
  Prefs::SetFloat(keys::DailyRunRemains, 599);
  // 599 - 95.4 leaves 503.6 seconds, which is 8 minutes 23.6 and shows as 00:08:23 with the
  // fraction dropped.
  Prefs::SetFloat(keys::DailyRunLast, 95.4f);
  Open();
  EXPECT_EQ(Shown("Remain"), "00:09:59");
  Step(3);  // the count starts a tenth of a second in
  std::string shown = Shown("Remain");
  EXPECT_NE(shown, "00:09:59");
  // Comparing the times as text works because each field is padded to two digits.
  EXPECT_GT(shown, "00:08:23");
  RunUntilIdle();
  EXPECT_EQ(Shown("Remain"), "00:08:23");
  EXPECT_NEAR(Prefs::GetFloat(keys::DailyRunRemains), 503.6f, 1e-3f);
  // Clearing the last run's time keeps the next menu start from taking it off again.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunLast), 0);
  EXPECT_EQ(Prefs::GetInt(keys::Money), 0);
  EXPECT_LT(engine->frameCount(), 110) << "about one shown second a frame";
}

TEST_F(Daily, UsingTheBudgetUpPaysOnceAndCoolsDownLongerEachTime) {
  // Pairs of completion number and cool-down hours; from the fourth completion on it stays at 12.
  const std::pair<int, LocalSeconds> table[] = {{1, 1}, {2, 3}, {3, 6}, {4, 12}, {5, 12}, {9, 12}};
  for (auto [completion, hours] : table) {
    EXPECT_EQ(DailyRun::CoolDownFor(completion), hours * LocalClock::kHour);
    Prefs::DeleteAll();
    Prefs::SetInt(keys::Money, 50);
    Prefs::SetInt(keys::DailyRunsComplete, completion - 1);
    Prefs::SetFloat(keys::DailyRunRemains, 100);
    // 120 seconds against the 100 left: the budget stops at 0 rather than -20, and the reward
    // takes the money from 50 to 10050.
    Prefs::SetFloat(keys::DailyRunLast, 120);
    Open();
    RunUntilIdle();
    EXPECT_EQ(Prefs::GetInt(keys::Money), 10050);
    EXPECT_EQ(Shown("Cash"), "10050$");
    EXPECT_EQ(Prefs::GetInt(keys::DailyRunsComplete), completion);
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 0);
    // Measured from Now() because the cool-down begins when the count ends, not when the menu
    // opened.
    LocalSeconds end = *LocalClock::Parse(Prefs::GetString(keys::DailyRunRefreshDate));
    EXPECT_EQ(end - LocalClock::Now(), hours * LocalClock::kHour) << completion;
    EXPECT_FALSE(Available());
    EXPECT_EQ(Shown("Till"), (hours < 10 ? "0" : "") + std::to_string(hours) + ":00:00");
  }
}

TEST_F(Daily, TheCoolDownTicksAndThenRestoresTheBudget) {
  CoolingDown(3);
  Open();
  EXPECT_FALSE(Available());
  EXPECT_EQ(Shown("Till"), "00:00:03");
  StepSeconds(1.05f);
  EXPECT_EQ(Shown("Till"), "00:00:02");
  StepSeconds(3);
  EXPECT_TRUE(Available());
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 599);
  EXPECT_EQ(Shown("Remain"), "00:09:59");
  Prefs::SetFloat(keys::DailyRunLast, 60);
  Open();
  RunUntilIdle();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 539) << "the next run comes off at the next menu start";
}

// The budget form drops hours, so a damaged budget of over an hour starts its count at fewer
// minutes than it ends on: the count still ends, and the budget stored is the true remainder.
TEST_F(Daily, ABudgetBeyondAnHourStillCountsDownToAnEnd) {
  // 3605 seconds shows as 00:00:05 without its hour, yet the remainder of 3405 shows as 00:56:45,
  // so the shown count begins below its target.
  Prefs::SetFloat(keys::DailyRunRemains, 3605);
  Prefs::SetFloat(keys::DailyRunLast, 200);
  Open();
  RunUntilIdle();
  EXPECT_FALSE(daily->busy());
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 3405);
}

TEST_F(Daily, ARefreshDateThatPassedOrCannotBeReadEndsTheCoolDownAtOnce) {
  // The first date is an hour past; of the others, one has the wrong layout and one the right
  // layout with impossible numbers.
  for (const char* stored : {"2026-12-24 17:00:00", "", "24/12/2026 19:00", "9999-99-99 99:99:99"}) {
    Prefs::SetFloat(keys::DailyRunRemains, 0);
    Prefs::SetString(keys::DailyRunRefreshDate, stored);
    Open();
    EXPECT_TRUE(Available()) << stored;
    EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::DailyRunRemains), 599) << stored;
  }
}

TEST_F(Daily, ARefreshDateTooFarAheadCountsAsTheLongestCoolDownFromNow) {
  CoolingDown(30 * 24 * LocalClock::kHour);  // the clock was put back a month
  Open();
  EXPECT_FALSE(Available());
  EXPECT_EQ(Shown("Till"), "12:00:00");
  // The shortened date is written back: 18:00:00 plus 12 hours is 06:00:00 the next day.
  EXPECT_EQ(Prefs::GetString(keys::DailyRunRefreshDate), "2026-12-25 06:00:00");
}

}  // namespace
}  // namespace pr::test
