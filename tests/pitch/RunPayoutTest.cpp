// The run's income line by line, as the results panel shows and pays it.
#include "pitch/RunPayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace pr::test {
namespace {

// Over the rows the rates can be read off: the first goal pays 120$ and each further one 20$, so
// three give 160$; a flag pays 3$ per whole second held; a star pays 10$, a kill or a cone 1$. The
// 75.9 s are cut to 75 before both uses, giving "01:15" and 75 * 3 = 225$.
TEST(RunPayout, PaysEachLineAndTotalsThem) {
  struct Case {
    const char* name;
    RunTallyAtEnd tally;
    const char* goalPay;
    const char* flagTime;
    const char* flagPay;
    int income;  // over a run of 01:05 (65 for time)
  };
  const Case cases[] = {
      {"no goal", {}, "0$", "00:00", "0$", 65},
      {"one goal", {.goals = 1}, "120$", "00:00", "0$", 65 + 120},
      {"three goals", {.goals = 3}, "160$", "00:00", "0$", 65 + 160},
      {"flag 75.9 s", {.flagtime = 75.9f}, "0$", "01:15", "225$", 65 + 225},
      {"everything",
       {.goals = 2, .kills = 7, .flagtime = 12.5f, .stars = 3, .cones = 4, .health_bonus = 1, .speed_bonus = 2,
        .fireworks = 5, .bonusMoney = 310},
       "140$", "00:12", "36$", 65 + 140 + 7 + 36 + 30 + 4 + 310},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Minutes and seconds are the same for all rows, so 65$ of time pay is in each expected
    // income.
    RunPayout p = RunPayout::Compute(1, 5, c.tally);
    EXPECT_EQ(p.lines[0], "01:05");
    EXPECT_EQ(p.lines[1], "65$");
    EXPECT_EQ(p.lines[2], std::to_string(c.tally.goals));
    EXPECT_EQ(p.lines[3], c.goalPay);
    EXPECT_EQ(p.lines[6], c.flagTime);
    EXPECT_EQ(p.lines[7], c.flagPay);
    EXPECT_EQ(p.money_income, c.income);
    EXPECT_EQ(p.lines[14], std::to_string(c.income) + "$");
  }
  // Taken by index: the row with all fields filled has to stay fifth. Its sum is 65 + 140 + 7 + 36
  // + 30 + 4 + 310 = 592$.
  RunPayout all = RunPayout::Compute(1, 5, cases[4].tally);
  EXPECT_EQ(all.lines[4], "7");
  EXPECT_EQ(all.lines[5], "7$");
  EXPECT_EQ(all.lines[8], "3");
  EXPECT_EQ(all.lines[9], "30$");
  EXPECT_EQ(all.lines[10], "4");
  EXPECT_EQ(all.lines[11], "4$");
  EXPECT_EQ(all.lines[12], "1/2/5") << "bonus counts are shown, not paid";
  EXPECT_EQ(all.lines[13], "310$");
  EXPECT_EQ(all.flag_money, 36);
}

TEST(RunPayout, AnIncomeBeyondIntsRangeStopsAtTheLimit) {
  // Either value alone fits an int, their sum does not.
  RunTallyAtEnd t{.kills = std::numeric_limits<int>::max(), .bonusMoney = std::numeric_limits<int>::max()};
  RunPayout p = RunPayout::Compute(0, 10, t);
  EXPECT_EQ(p.money_income, std::numeric_limits<int>::max());
}

// Covers a sum past the top, one landing exactly on the limit, an ordinary one and one past the
// bottom.
TEST(RunPayout, SaturatingAddHoldsTheBalanceInsideIntsRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  EXPECT_EQ(SaturatingAdd(kMax - 10, 100), kMax);
  EXPECT_EQ(SaturatingAdd(kMax - 100, 100), kMax);
  EXPECT_EQ(SaturatingAdd(500, 120), 620);
  EXPECT_EQ(SaturatingAdd(std::numeric_limits<int>::min(), -5), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace pr::test
