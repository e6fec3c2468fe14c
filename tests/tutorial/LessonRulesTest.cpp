// Each lesson's goal check and restart condition, and where each lesson leads.
#include <gtest/gtest.h>

#include "tutorial/LearnLvl.h"

namespace pr {
namespace {

// One row of the table: the lesson's index, its tally and the stage already shown, with the
// verdict expected. `what` names the row when a check fails.
struct RuleCase {
  const char* what;
  int lvl;
  LearnLvl::Facts facts;
  int shownBefore;
  LearnLvl::Verdict expected;
};

// Keeps each row on one line. Kills, stars and goals are all ints, so swapping two of them would
// compile without complaint.
LearnLvl::Facts Facts(bool flag, float health, int kills, int stars, int goals) {
  LearnLvl::Facts f;
  f.withflag = flag;
  f.health = health;
  f.kills = kills;
  f.stars = stars;
  f.goals = goals;
  return f;
}

TEST(LearnLvlRules, EachLessonsGoalAndRestartFollowTheTally) {
  // A verdict reads stage, restart, complete. Stage and restart are independent: one kill with the
  // bar at -0.5 gives {1, true, false}. Completion has no common stage either: two kills complete
  // the escape lesson at stage 1, two stars the photo lesson at stage 2.
  const RuleCase cases[] = {
      {"flag lesson, nothing yet", 0, Facts(false, 10, 0, 0, 0), 0, {0, false, false}},
      {"flag lesson, carried flag completes", 0, Facts(true, 10, 0, 0, 0), 0, {1, false, true}},
      {"flag lesson ignores a drained bar", 0, Facts(false, 0, 0, 0, 0), 0, {0, false, false}},
      {"escape lesson, one kill lights the first line", 1, Facts(false, 10, 1, 0, 0), 0, {1, false, false}},
      {"escape lesson, the second kill completes", 1, Facts(false, 10, 2, 0, 0), 1, {1, false, true}},
      {"escape lesson, a bar at 0 restarts", 1, Facts(false, 0, 0, 0, 0), 0, {0, true, false}},
      {"escape lesson, a bar below 0 restarts too", 1, Facts(false, -0.5f, 1, 0, 0), 0, {1, true, false}},
      {"photo lesson, one star", 2, Facts(false, 10, 0, 1, 0), 0, {1, false, false}},
      {"photo lesson, two stars complete at stage 2", 2, Facts(false, 10, 0, 2, 0), 1, {2, false, true}},
      {"photo lesson never restarts on the bar", 2, Facts(false, 0, 0, 0, 0), 0, {0, false, false}},
      {"goal lesson, a goal completes", 3, Facts(false, 10, 0, 0, 1), 0, {1, false, true}},
      {"goal lesson, a bar at 0 restarts", 3, Facts(false, 0, 0, 0, 0), 0, {0, true, false}},
      {"goal lesson, kills and stars count for nothing", 3, Facts(true, 10, 5, 5, 0), 0, {0, false, false}},
  };
  for (const RuleCase& c : cases) {
    // The checks do not stop the loop, so one failing row leaves the others still tested.
    const LearnLvl::Verdict v = LearnLvl::Rules(c.lvl, c.facts, c.shownBefore);
    EXPECT_EQ(v.stage, c.expected.stage) << c.what;
    EXPECT_EQ(v.restart, c.expected.restart) << c.what;
    EXPECT_EQ(v.complete, c.expected.complete) << c.what;
  }
}

// Lessons count from 0 but scene names from 1, so lesson 0 leads to Study2, and the last one
// leaves the chain.
TEST(LearnLvlRules, TheLessonsChainToTheMainMenu) {
  EXPECT_EQ(LearnLvl::NextScene(0), "Study2");
  EXPECT_EQ(LearnLvl::NextScene(1), "Study3");
  EXPECT_EQ(LearnLvl::NextScene(2), "Study4");
  EXPECT_EQ(LearnLvl::NextScene(3), "MainMenu");
}

}  // namespace
}  // namespace pr
