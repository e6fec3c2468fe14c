// Autoplay along the whole road: lessons, menu, match and back, run after run. Whatever the bot
// chooses, money at the end is money at the start less the fees plus the incomes and the daily
// rewards, exactly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "core/SavedKeys.h"
#include "platform/storage/Prefs.h"

namespace pr::test {
namespace {

class Road : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pitchrun-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Play(const char* runs, const char* seed) {
    std::string report = (dir / "report.json").string();
    EXPECT_EQ(app::Main({"--headless", "--autoplay", "--runs", runs, "--seed", seed, "--clock", "2026-12-24 18:00:00",
                         "--data-dir", (dir / "data").string(), "--cache-dir", (dir / "cache").string(), "--report",
                         report}),
              0);
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The first whole number written as "name": N; -1 when there is none.
  static long long Field(const std::string& report, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    for (std::size_t at = report.find(key); at != std::string::npos; at = report.find(key, at + 1)) {
      const char* digits = report.c_str() + at + key.size();
      if (*digits != '-' && (*digits < '0' || *digits > '9')) continue;
      return std::strtoll(digits, nullptr, 10);
    }
    return -1;
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  std::filesystem::path dir;
};

TEST_F(Road, MoneyAtTheEndIsWhatTheRunsSayWithFeesIncomesAndDailyRewards) {
  const std::string first = Play("3", "7");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.find(R"("scenes": ["Boot", "Study1", "Study2", "Study3", "Study4", "MainMenu", "Shop", "MainMenu", )"
                       R"("FootballLvl", "DreamRoom", "MainMenu")"),
            first.find("\"scenes\""))
      << "a first launch goes through the lessons to the menu, buys a hat, plays, and sees its first stars";
  EXPECT_GT(Field(first, "hats"), 0) << "the hats it bought count in the money";
  EXPECT_EQ(Count(first, "\"fee\""), 3u);
  EXPECT_EQ(Count(first, "\"finished\": true"), 3u);
  EXPECT_EQ(Field(first, "end"), Field(first, "fromRuns")) << first;
  EXPECT_EQ(Field(first, "start"), 500);

  // Next launch, with the daily run's budget nearly used up and the last run's time still to count:
  // the menu pays the reward before the first run of this launch.
  ASSERT_EQ(Prefs::Open(dir / "data" / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetFloat(keys::DailyRunRemains, 20);
  Prefs::SetFloat(keys::DailyRunLast, 30);
  Prefs::Close();
  const std::string second = Play("2", "8");
  EXPECT_EQ(Field(second, "earlierDailyRewards") + Field(second, "dailyReward"), 10000) << second;
  EXPECT_EQ(Field(second, "end"), Field(second, "fromRuns")) << second;
  EXPECT_EQ(second.find("\"Study1\""), std::string::npos) << "only the first launch teaches";
}

TEST_F(Road, ASeededRoadRepeatsExactly) {
  const std::string a = Play("2", "11");
  std::filesystem::remove_all(dir);
  const std::string b = Play("2", "11");
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace pr::test
