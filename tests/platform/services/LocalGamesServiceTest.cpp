// The local leaderboard: rows beside the saved state, best first, the player's last run marked.
#include "platform/services/LocalGamesService.h"

#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"

namespace pr::test {
namespace {

// Runs the local leaderboard on an in-memory store with a clock that the test moves by hand. SetUp
// opens the store before it signs in, and signedIn keeps the outcome. Report submits one score and
// then moves the clock on, and the tests read the rows back through TopScores. The last test does
// without the fixture because it needs the service's own clock.
class LocalGamesServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Prefs::OpenInMemory();
    // Reads the member at each call, so moving it later changes the date of the next row.
    service.SetClock([this] { return now; });
    service.Authenticate([this](bool ok) { signedIn = ok; });
  }
  void TearDown() override { Prefs::Close(); }
  void Report(std::int64_t score) {
    service.ReportScore(score, "best_run", [](bool ok) { EXPECT_TRUE(ok); });
    // An hour per report keeps the dates distinct, since they are listed only to the minute.
    now += 3600;
  }
  LocalGamesService service;
  LocalSeconds now = 1'800'000'000;
  bool signedIn = false;
};

TEST_F(LocalGamesServiceTest, SignsInTheLocalUserByName) {
  EXPECT_TRUE(signedIn);
  EXPECT_EQ(service.playerName(), LocalGamesService::LocalUserName());
  EXPECT_FALSE(service.playerName().empty());
}

TEST_F(LocalGamesServiceTest, ListsTheBestTenWithDatesAndMarksTheLastRun) {
  // The last score, 7, is also the lowest of the twelve. It is added as an eleventh row, while 10,
  // in eleventh place, is left out.
  for (std::int64_t score : {50, 300, 120, 300, 10, 80, 90, 95, 99, 101, 250, 7}) Report(score);
  std::vector<LeaderboardEntry> top = service.TopScores("best_run", 10);
  ASSERT_EQ(top.size(), 11u) << "the ten best and the last run, which is not among them";
  std::vector<std::int64_t> scores;
  for (const LeaderboardEntry& e : top) scores.push_back(e.score);
  EXPECT_EQ(scores, (std::vector<std::int64_t>{300, 300, 250, 120, 101, 99, 95, 90, 80, 50, 7}));
  EXPECT_EQ(top[0].rank, 1);
  EXPECT_EQ(top[1].rank, 2) << "an equal score reported later ranks after";
  // The rank is the place among all rows, not the position in the list, which would give 11.
  EXPECT_EQ(top[10].rank, 12);
  EXPECT_TRUE(top[10].last);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(top[static_cast<std::size_t>(i)].last) << i;
  EXPECT_EQ(top[0].when.size(), 16u) << top[0].when;  // "YYYY-MM-DD HH:MM"
  EXPECT_NE(top[0].when, top[1].when);

  // Third behind the two 300s, the last run is now among the ten best, so no extra row is added.
  Report(260);
  top = service.TopScores("best_run", 10);
  ASSERT_EQ(top.size(), 10u);
  EXPECT_TRUE(top[2].last);
  EXPECT_EQ(top[2].score, 260);
  EXPECT_TRUE(service.TopScores("another_board", 10).empty());
}

TEST_F(LocalGamesServiceTest, AReportJoinsAnOpenTransaction) {
  {
    Prefs::Transaction transaction;
    // The report itself succeeds, yet its row goes when the transaction ends without a commit.
    Report(500);
  }  // not committed
  EXPECT_TRUE(service.TopScores("best_run", 10).empty());
  Prefs::Transaction transaction;
  Report(500);
  EXPECT_TRUE(transaction.Commit());
  EXPECT_EQ(service.TopScores("best_run", 10).size(), 1u);
}

TEST(LocalGamesServiceClockTest, DatesARowByTheGamesLocalClock) {
  Prefs::OpenInMemory();
  LocalClock::StartAt(*LocalClock::Parse("2026-05-04 18:30:59"));
  LocalGamesService service;
  service.Authenticate(nullptr);
  service.ReportScore(42, "best_run", nullptr);
  std::vector<LeaderboardEntry> top = service.TopScores("best_run", 10);
  // The clock and the store are shared by the whole process, so both are put back before the
  // ASSERT, which would leave the test early on failure.
  LocalClock::StartAtSystemTime();
  Prefs::Close();
  ASSERT_EQ(top.size(), 1u);
  // The seconds are cut off, not rounded: 18:30:59 is listed as 18:30.
  EXPECT_EQ(top[0].when, "2026-05-04 18:30") << "a --clock run's leaderboard shows the clock's date, not the system's";
}

}  // namespace
}  // namespace pr::test
