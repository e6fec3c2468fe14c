// The achievement rules at the end of a run: graded levels at and just under each threshold, the
// special conditions, levels that never go down, the run counter that stops at 50, the star total.
#include <gtest/gtest.h>

#include <functional>

#include "core/Achievements.h"
#include "core/PointCounter.h"
#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Starts each test from an empty tally, no raised levels, no hat and a run counter already at its
// top level. Every test then sees only the levels its own values raise, which matters because
// new_achiv is a single flag for all the achievements.
class AchievementRules : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PointCounter::ResetTally();
    // The tests read from this array what their own Achive call raised, so a level left by an
    // earlier test would look like a fresh one.
    PreLoad::newAchive.fill(0);
    // -1 stands for no hat. Item 0 would already satisfy achievement 15 and set new_achiv in tests
    // about something else.
    Prefs::SetInt(keys::CurItem, -1);
    Prefs::SetInt(keys::Achievement(0), 3);  // keeps the run counter out of the other cases
  }
  // The stored level, which lasts from run to run. PreLoad::newAchive holds only what was raised
  // just now, so the two differ when a run adds nothing.
  int Level(int id) { return Prefs::GetInt(keys::Achievement(id)); }
};

// One measured value and the level it must give to an achievement that stood at 0. The setter is a
// function so that one table can feed tally fields of different types as well as the two arguments
// of Achive.
struct GradedCase {
  int id;
  std::function<void(float)> measure;  // puts the value into the tally, or returns it through sec/income
  float value;
  int level;
};

// Run time and income are arguments of Achive, not tally fields, so their setters park the value
// here and the loop passes both on. ResetTally doesn't know them; the loop has to zero them
// itself.
int g_sec = 0, g_income = 0;
auto Sec = [](float v) { g_sec = static_cast<int>(v); };
auto Income = [](float v) { g_income = static_cast<int>(v); };
auto Goals = [](float v) { PointCounter::goals = static_cast<int>(v); };
// Flag time keeps its fraction, so rows such as 44.9 and 119.9 can test the gap right beneath a
// threshold. The other setters cut to whole numbers.
auto FlagTime = [](float v) { PointCounter::flagtime = v; };
auto Stars = [](float v) { PointCounter::stars = static_cast<int>(v); };
auto MadnessMoney = [](float v) { PointCounter::maxMadnessMoney = static_cast<int>(v); };
auto SpeedX = [](float v) { PointCounter::speedXMax = static_cast<int>(v); };
auto Dance = [](float v) { PointCounter::danceTime = static_cast<int>(v); };

// Rows come from both sides of each threshold. For run time, 59 gives level 0 and 60 gives 1, 179
// still gives 1 and 180 gives 2, 359 still gives 2 and 360 gives 3.
TEST_F(AchievementRules, EachGradedLevelStartsExactlyAtItsThreshold) {
  const GradedCase cases[] = {
      {1, Sec, 59, 0},         {1, Sec, 60, 1},          {1, Sec, 179, 1},        {1, Sec, 180, 2},
      {1, Sec, 359, 2},        {1, Sec, 360, 3},         {2, Income, 799, 0},     {2, Income, 800, 1},
      {2, Income, 1999, 1},    {2, Income, 2000, 2},     {2, Income, 4999, 2},    {2, Income, 5000, 3},
      {3, Goals, 0, 0},        {3, Goals, 1, 1},         {3, Goals, 9, 1},        {3, Goals, 10, 2},
      {3, Goals, 24, 2},       {3, Goals, 25, 3},        {4, FlagTime, 9.99f, 0}, {4, FlagTime, 10, 1},
      {4, FlagTime, 44.9f, 1}, {4, FlagTime, 45, 2},     {4, FlagTime, 119.9f, 2}, {4, FlagTime, 120, 3},
      {5, Stars, 0, 0},        {5, Stars, 1, 1},         {5, Stars, 2, 1},        {5, Stars, 3, 2},
      {5, Stars, 5, 2},        {5, Stars, 6, 3},         {6, MadnessMoney, 399, 0}, {6, MadnessMoney, 400, 1},
      {6, MadnessMoney, 1199, 1}, {6, MadnessMoney, 1200, 2}, {6, MadnessMoney, 2499, 2}, {6, MadnessMoney, 2500, 3},
      {7, SpeedX, 1, 0},       {7, SpeedX, 2, 1},        {7, SpeedX, 3, 1},       {7, SpeedX, 4, 2},
      {7, SpeedX, 5, 3},       {8, Dance, 9, 0},         {8, Dance, 10, 1},       {8, Dance, 29, 1},
      {8, Dance, 30, 2},       {8, Dance, 59, 2},        {8, Dance, 60, 3},
  };
  for (const GradedCase& c : cases) {
    // Only the achievement under test goes back to 0. The others can't rise, since the row's one
    // value is the only thing in an otherwise empty tally.
    Prefs::SetInt(keys::Achievement(c.id), 0);
    PointCounter::ResetTally();
    PreLoad::newAchive.fill(0);
    g_sec = g_income = 0;
    c.measure(c.value);
    PointCounter::Achive(g_sec, g_income);
    EXPECT_EQ(Level(c.id), c.level) << "achievement " << c.id << " at " << c.value;
    // The array holds the level reached, not the number of steps climbed: 25 goals from level 0
    // leave 3 here.
    EXPECT_EQ(PreLoad::newAchive[static_cast<std::size_t>(c.id)], c.level) << "achievement " << c.id;
    EXPECT_EQ(PointCounter::new_achiv, c.level > 0) << "achievement " << c.id << " at " << c.value;
  }
}

TEST_F(AchievementRules, AGradedLevelNeverGoesDownAndCanJumpToTheTop) {
  // One goal is worth level 1, less than the stored 2, so the store must stay as it is and nothing
  // may be reported as new.
  Prefs::SetInt(keys::Achievement(3), 2);
  PointCounter::goals = 1;
  PointCounter::Achive(0, 0);
  EXPECT_EQ(Level(3), 2);
  EXPECT_FALSE(PointCounter::new_achiv);
  EXPECT_EQ(PreLoad::newAchive[3], 0);

  // Level 0 is higher than -5, so a plain "greater than the stored level" test would announce a
  // star that nobody earned.
  Prefs::SetInt(keys::Achievement(3), -5);  // a damaged store
  PointCounter::goals = 0;
  PointCounter::Achive(0, 0);
  EXPECT_FALSE(PointCounter::new_achiv) << "no star, so no new star";

  PointCounter::goals = 30;
  Prefs::SetInt(keys::Achievement(3), 0);
  PointCounter::Achive(0, 0);
  EXPECT_EQ(Level(3), 3);
  EXPECT_EQ(PreLoad::newAchive[3], 3);
}

TEST_F(AchievementRules, FinishedRunsAreCountedUntilTheTopLevelAndThenStopAtFifty) {
  // Undoes the fixture's level 3, with which the runs would not be counted.
  Prefs::SetInt(keys::Achievement(0), 0);
  const struct {
    int runs;
    int level;
  } marks[] = {{1, 1}, {9, 1}, {10, 2}, {49, 2}, {50, 3}};
  // Carried on from mark to mark, so the inner loop adds only the difference: from mark 1 to mark
  // 9 it makes eight more calls, each standing for one finished run.
  int run = 0;
  for (auto mark : marks) {
    while (run < mark.runs) {
      PointCounter::Achive(0, 0);
      ++run;
    }
    EXPECT_EQ(Prefs::GetInt(keys::TotalRuns), mark.runs);
    EXPECT_EQ(Level(0), mark.level) << "after " << mark.runs << " runs";
  }
  // Level 3 was reached at run 50, so these five further runs must leave the counter where it is.
  for (int k = 0; k < 5; ++k) PointCounter::Achive(0, 0);
  EXPECT_EQ(Prefs::GetInt(keys::TotalRuns), 50);
}

// A special achievement knows only two outcomes here, level 4 or 0, so a flag is enough where a
// graded case needs a level.
struct SpecialCase {
  int id;
  const char* what;
  std::function<void()> set;
  bool earned;
};

// Near misses stand beside the conditions they almost meet. 124 cones earn number 13 while 123 and
// 125 do not, so that rule is an equality and not a threshold.
TEST_F(AchievementRules, SpecialConditionsEarnLevelFourOnlyWhenTheyHoldExactly) {
  using P = PointCounter;
  const SpecialCase cases[] = {
      {9, "11:11", [] { P::scr1 = P::scr2 = 11; }, true},
      {9, "11:10", [] { P::scr1 = 11; P::scr2 = 10; }, false},
      {11, "flag goals at both ends", [] { P::LWithFlag = P::RWithFlag = true; }, true},
      {11, "at one end", [] { P::LWithFlag = true; }, false},
      {12, "10/10/10 and 5 stars", [] { P::health_bonus = P::speed_bonus = P::fireworks = 10; P::stars = 5; }, true},
      {12, "4 stars", [] { P::health_bonus = P::speed_bonus = P::fireworks = 10; P::stars = 4; }, false},
      {13, "124 cones", [] { P::cones = 124; }, true},
      {13, "125 cones", [] { P::cones = 125; }, false},
      {13, "123 cones", [] { P::cones = 123; }, false},
      {14, "the last madness", [] { P::madnessX5 = true; }, true},
      {15, "a hat worn", [] { Prefs::SetInt(keys::CurItem, 0); }, true},
      {15, "no hat", [] { Prefs::SetInt(keys::CurItem, -1); }, false},
      {16, "a goal from the centre", [] { P::goalFromCenter = true; }, true},
      {17, "247 in a phase", [] { P::magicMadness = true; }, true},
  };
  // The order of the rows matters for number 12. Its 5-star row also lifts achievement 5 to level
  // 2, and that stays stored. The 4-star row is worth the same level 2, so it raises nothing and
  // new_achiv can be expected false; run first, it could raise achievement 5.
  for (const SpecialCase& c : cases) {
    Prefs::SetInt(keys::Achievement(c.id), 0);
    // The hat is a stored preference and not part of the tally, so it is taken off before each row
    // sets its own condition.
    Prefs::SetInt(keys::CurItem, -1);
    P::ResetTally();
    PreLoad::newAchive.fill(0);
    c.set();
    P::Achive(0, 0);
    EXPECT_EQ(Level(c.id), c.earned ? 4 : 0) << c.what;
    EXPECT_EQ(PreLoad::newAchive[static_cast<std::size_t>(c.id)], c.earned ? 4 : 0) << c.what;
    EXPECT_EQ(P::new_achiv, c.earned) << c.what;
  }
}

TEST_F(AchievementRules, AnEarnedSpecialIsNeverRaisedAgain) {
  Prefs::SetInt(keys::Achievement(13), 4);
  PointCounter::cones = 124;
  PointCounter::Achive(0, 0);
  EXPECT_FALSE(PointCounter::new_achiv);
  EXPECT_EQ(PreLoad::newAchive[13], 0);
}

// The condition is read from the scene: pieces with the right tags are placed and one frame is run
// before asking. Achive then earns number 10 with nothing set in the tally.
TEST_F(AchievementRules, TheCentreCircleHoldsFourFlagsAndTheBallOrNothingCounts) {
  auto place = [](Scene& s, const char* tag, Vec3 at) {
    GameObject& o = s.CreateObject(tag);
    o.tag = tag;
    o.transform().localPosition = at;
    o.AddComponent<SphereCollider>().radius = 0.3f;
  };
  Load([&](Scene& s) {
    // Puts the four flags at x = -3, -1, 1 and 3.
    for (int k = 0; k < 4; ++k) place(s, tags::Flag, {static_cast<float>(k) * 2 - 3, 0, 0});
    place(s, tags::ball, {0, 0, 5});
    place(s, tags::Flag, {30, 0, 0});  // a fifth, out at the corner
  });
  Step();
  EXPECT_TRUE(achievements::FlagsAndBallOnTheCentre());
  PointCounter::Achive(0, 0);
  EXPECT_EQ(Level(10), 4);

  Load([&](Scene& s) {
    // One flag fewer, with the ball on the same spot as before, so only the number of flags can
    // make the answer no.
    for (int k = 0; k < 3; ++k) place(s, tags::Flag, {static_cast<float>(k), 0, 0});
    place(s, tags::ball, {0, 0, 5});
  });
  Step();
  EXPECT_FALSE(achievements::FlagsAndBallOnTheCentre()) << "three flags";
}

TEST_F(AchievementRules, TheStarTotalCountsAnEarnedSpecialAsOne) {
  // Ids 0 to 8 are graded and give 3 stars each, 27 in all; the nine specials add one each, which
  // makes 36. Lowering number 4 from 3 to 1 takes two away and clearing number 12 takes one, hence
  // 33.
  for (int i = 0; i < keys::kAchievementCount; ++i) Prefs::SetInt(keys::Achievement(i), i < 9 ? 3 : 4);
  EXPECT_EQ(achievements::StarTotal(), 36);
  Prefs::SetInt(keys::Achievement(4), 1);
  Prefs::SetInt(keys::Achievement(12), 0);
  EXPECT_EQ(achievements::StarTotal(), 33);
}

TEST_F(AchievementRules, TheRunRemembersWhatItRaisedForTheReport) {
  Prefs::SetInt(keys::Achievement(0), 0);
  // Three achievements rise, listed by id: number 0 for the first run, number 1 for 61 seconds,
  // and number 3 at level 2 for ten goals.
  PointCounter::goals = 10;
  PointCounter::Achive(61, 0);
  // Stops the test on a wrong size, since the lines below index into the list.
  ASSERT_EQ(achievements::raisedThisRun.size(), 3u);
  EXPECT_EQ(achievements::raisedThisRun[0].id, 0);
  EXPECT_EQ(achievements::raisedThisRun[1].id, 1);
  EXPECT_EQ(achievements::raisedThisRun[2].level, 2);
  PointCounter::ResetTally();
  EXPECT_TRUE(achievements::raisedThisRun.empty());
}

}  // namespace
}  // namespace pr::test
