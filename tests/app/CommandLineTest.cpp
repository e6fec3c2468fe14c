// The command line: bad usage is refused with exit 2 and nothing written; a seeded run repeats.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/services/LocalClock.h"

namespace pr::test {
namespace {

struct BadLine {
  std::vector<std::string> args;
  const char* mentions;
};

// Readable test names: the offending arguments.
void PrintTo(const BadLine& line, std::ostream* out) {
  for (std::size_t i = 0; i < line.args.size(); ++i) *out << (i ? "_" : "") << line.args[i];
}

class RefusesBadUsage : public ::testing::TestWithParam<BadLine> {};

TEST_P(RefusesBadUsage, WithAMessageThatSaysWhatIsAccepted) {
  app::ParseResult r = app::ParseCommandLine(GetParam().args);
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusesBadUsage,
    ::testing::Values(BadLine{{"--bogus"}, "unknown option"}, BadLine{{"--frames"}, "--frames N"},
                      BadLine{{"--frames", "ten"}, "whole number"}, BadLine{{"--frames", "-3"}, "whole number"},
                      BadLine{{"--seconds", "abc"}, "seconds"}, BadLine{{"--seed", "1.5"}, "whole number"},
                      BadLine{{"--region", "RUS"}, "two-letter"}, BadLine{{"--window", "12x"}, "WIDTHxHEIGHT"},
                      BadLine{{"--headless=yes"}, "takes no value"}, BadLine{{"--data-dir"}, "--data-dir DIR"},
                      BadLine{{"--clock", "2026-12-24"}, "local date and time"},
                      BadLine{{"--clock", "2026-02-30 10:00:00"}, "local date and time"},
                      BadLine{{"--runs", "0"}, "1 or more"}));

TEST(CommandLine, ReadsEveryValueItIsGiven) {
  app::ParseResult r = app::ParseCommandLine({"--headless", "--frames", "30", "--seconds=2.5", "--seed", "7",
                                              "--region", "ru", "--system-language", "Russian", "--scene", "Shop",
                                              "--window", "720x1280", "--clock", "2026-12-24 18:30:00", "--no-ads",
                                              "--runs", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.clock, LocalClock::Parse("2026-12-24 18:30:00"));
  EXPECT_TRUE(r.options.noAds);
  EXPECT_EQ(r.options.runs, 3);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.region, "RU");
  EXPECT_EQ(r.options.systemLanguage, "Russian");
  EXPECT_EQ(r.options.scene, "Shop");
  EXPECT_EQ(r.options.windowWidth, 720);
  EXPECT_EQ(r.options.windowHeight, 1280);
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pitchrun-app-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  int Run(std::vector<std::string> extra, const std::string& data = "data") {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / data).string(), "--cache-dir", (dir / "cache").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return app::Main(args);
  }
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(GameRun, BadUsageExitsTwoAndWritesNothing) {
  EXPECT_EQ(Run({"--scene", "Nowhere", "--report", (dir / "r.json").string()}), 2);
  EXPECT_EQ(Run({"--frames", "x"}), 2);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(GameRun, AnUnwritableDataDirectoryExitsOne) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  EXPECT_EQ(Run({"--frames", "1"}, "file/sub"), 1);
}

TEST_F(GameRun, ReportsTheRoutedSceneAndTheSavedKeys) {
  ASSERT_EQ(Run({"--frames", "3", "--region", "RU", "--report", (dir / "r.json").string()}), 0);
  std::string report = Read(dir / "r.json");
  EXPECT_NE(report.find("\"scene\": \"Study1\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"frames\": 3"), std::string::npos) << report;
  EXPECT_NE(report.find("\"Settings_Lang\": \"ru\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"Money\": 500"), std::string::npos) << report;
  ASSERT_EQ(Run({"--frames", "3", "--report", (dir / "r.json").string()}), 0);
  EXPECT_NE(Read(dir / "r.json").find("\"scene\": \"MainMenu\""), std::string::npos);
}

TEST_F(GameRun, ASeededRunGivesTheSameReportTwice) {
  ASSERT_EQ(Run({"--seconds", "3", "--seed", "99", "--scene", "FootballLvl", "--report", (dir / "a.json").string()}, "a"), 0);
  ASSERT_EQ(Run({"--seconds", "3", "--seed", "99", "--scene", "FootballLvl", "--report", (dir / "b.json").string()}, "b"), 0);
  EXPECT_EQ(Read(dir / "a.json"), Read(dir / "b.json"));
  EXPECT_FALSE(Read(dir / "a.json").empty());
}

}  // namespace
}  // namespace pr::test
