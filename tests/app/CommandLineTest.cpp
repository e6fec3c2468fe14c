// The command line: bad usage is refused with exit 2 and nothing written; a seeded run repeats.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/services/LocalClock.h"
#include "platform/storage/DataDirLock.h"
#include "support/ChildProcess.h"

namespace pr::test {
namespace {

// One command line to refuse and a fragment its error must contain. The arguments start at the
// first option, with no program name before them.
struct BadLine {
  std::vector<std::string> args;
  const char* mentions;
};

// Readable test names: the offending arguments.
void PrintTo(const BadLine& line, std::ostream* out) {
  // The separator is left out before the first argument, so {"--frames", "ten"} prints as
  // "--frames_ten".
  for (std::size_t i = 0; i < line.args.size(); ++i) *out << (i ? "_" : "") << line.args[i];
}

class RefusesBadUsage : public ::testing::TestWithParam<BadLine> {};

TEST_P(RefusesBadUsage, WithAMessageThatSaysWhatIsAccepted) {
  app::ParseResult r = app::ParseCommandLine(GetParam().args);
  // Matching a fragment leaves the rest of the wording free. A line that is wrongly accepted fails
  // here too, as its error is empty.
  EXPECT_NE(r.error.find(GetParam().mentions), std::string::npos) << r.error;
}

// Most lines break the form of a value, but "2026-02-30 10:00:00" has the right form and names a
// day that does not exist, so the calendar must be checked as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusesBadUsage,
    ::testing::Values(BadLine{{"--bogus"}, "unknown option"}, BadLine{{"--frames"}, "--frames N"},
                      BadLine{{"--frames", "ten"}, "whole number"}, BadLine{{"--frames", "-3"}, "whole number"},
                      BadLine{{"--seconds", "abc"}, "seconds"}, BadLine{{"--seed", "1.5"}, "whole number"},
                      BadLine{{"--region", "RUS"}, "two-letter"}, BadLine{{"--window", "12x"}, "WIDTHxHEIGHT"},
                      BadLine{{"--headless=yes"}, "takes no value"}, BadLine{{"--data-dir"}, "--data-dir DIR"},
                      BadLine{{"--fps", "0"}, "1 to 1000"},
                      BadLine{{"--clock", "2026-12-24"}, "local date and time"},
                      BadLine{{"--clock", "2026-02-30 10:00:00"}, "local date and time"},
                      BadLine{{"--runs", "0"}, "1 or more"}));

// Values that parse but name nothing there, and an option that needs another.
INSTANTIATE_TEST_SUITE_P(Needs, RefusesBadUsage,
                         ::testing::Values(BadLine{{"--resources", "/nonexistent/pitchrun"}, "no such folder"},
                                           BadLine{{"--at", "5"}, "--screenshot"}));

TEST(CommandLine, QuotesAHostileArgumentShortAndEscaped) {
  // The argument holds a raw escape (1B) and bell (07), which a terminal would act on, followed by
  // 100,000 letters.
  app::ParseResult r = app::ParseCommandLine({"--\x1b]0;owned\x07" + std::string(100000, 'x')});
  // Searching backwards from position 0 makes this a test of how the message starts: the control
  // bytes must appear as readable text.
  EXPECT_EQ(r.error.rfind("unknown option '--\\x1B]0;owned\\x07xxx", 0), 0u) << r.error;
  EXPECT_LT(r.error.size(), 200u);
}

// Both spellings are covered: "--seconds=2.5" in one argument and "--frames", "30" in two.
TEST(CommandLine, ReadsEveryValueItIsGiven) {
  app::ParseResult r = app::ParseCommandLine({"--headless", "--frames", "30", "--seconds=2.5", "--seed", "7",
                                              "--region", "ru", "--system-language", "Russian", "--scene", "Shop",
                                              "--window", "720x1280", "--fps", "60", "--clock", "2026-12-24 18:30:00",
                                              "--no-ads", "--runs", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.clock, LocalClock::Parse("2026-12-24 18:30:00"));
  EXPECT_TRUE(r.options.noAds);
  EXPECT_EQ(r.options.runs, 3);
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 7u);
  // Given as "ru": the parser stores the region in capitals.
  EXPECT_EQ(r.options.region, "RU");
  EXPECT_EQ(r.options.systemLanguage, "Russian");
  EXPECT_EQ(r.options.scene, "Shop");
  EXPECT_EQ(r.options.windowWidth, 720);
  EXPECT_EQ(r.options.windowHeight, 1280);
  EXPECT_EQ(r.options.fps, 60);
}

// Runs the whole program inside the test process, headless, with its data and cache below one
// temporary directory. The process id and the test's name are part of the path, so tests running
// side by side do not share a store.
class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pitchrun-app-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The directory is removed but not created again: a test that needs it makes it, and one can
    // check that a run left nothing behind.
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // `data` names the store's folder below `dir`: calls with the same name continue from the same
  // saved data, while another name starts a new store. The cache folder is shared by them all.
  int Run(std::vector<std::string> extra, const std::string& data = "data") {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / data).string(), "--cache-dir", (dir / "cache").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return app::Main(args);
  }
  // A file that is missing or cannot be opened reads as an empty string, so comparing two reports
  // needs a separate check that they are not empty.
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
  // SetUp left no directory, so finding one here would mean that a refused run had created its
  // data folder or report.
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(GameRun, AnUnwritableDataDirectoryExitsOne) {
  std::filesystem::create_directories(dir);
  // A plain file stands where the parent folder should be, so "file/sub" cannot be created,
  // whatever rights the user running the test has.
  std::ofstream(dir / "file") << "x";
  EXPECT_EQ(Run({"--frames", "1"}, "file/sub"), 1);
}

TEST_F(GameRun, ReportsTheRoutedSceneAndTheSavedKeys) {
  // An empty store sends the first launch to the first lesson, and the region decides the saved
  // language.
  ASSERT_EQ(Run({"--frames", "3", "--region", "RU", "--report", (dir / "r.json").string()}), 0);
  std::string report = Read(dir / "r.json");
  EXPECT_NE(report.find("\"scene\": \"Study1\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"frames\": 3"), std::string::npos) << report;
  EXPECT_NE(report.find("\"Settings_Lang\": \"ru\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"Money\": 500"), std::string::npos) << report;
  // The same store again, now without a region: a later launch goes to the menu.
  ASSERT_EQ(Run({"--frames", "3", "--report", (dir / "r.json").string()}), 0);
  EXPECT_NE(Read(dir / "r.json").find("\"scene\": \"MainMenu\""), std::string::npos);
}

TEST_F(GameRun, ASeededRunGivesTheSameReportTwice) {
  // Each run gets its own data folder, "a" or "b", so nothing saved by the first can change the
  // second.
  ASSERT_EQ(Run({"--seconds", "3", "--seed", "99", "--scene", "FootballLvl", "--report", (dir / "a.json").string()}, "a"), 0);
  ASSERT_EQ(Run({"--seconds", "3", "--seed", "99", "--scene", "FootballLvl", "--report", (dir / "b.json").string()}, "b"), 0);
  EXPECT_EQ(Read(dir / "a.json"), Read(dir / "b.json"));
  EXPECT_FALSE(Read(dir / "a.json").empty());
}

TEST_F(GameRun, RefusesAnInputScriptThatIsNotASmallRegularFile) {
  std::filesystem::create_directories(dir / "scripts");
  // Neither is a regular file, and /dev/zero has no end, so reading it whole would never finish.
  for (std::string script : {(dir / "scripts").string(), std::string("/dev/zero")}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--frames", "1", "--input", script}), 2) << script;
    std::string said = ::testing::internal::GetCapturedStderr();
    // The message must begin with the path of the script it refuses.
    EXPECT_EQ(said.rfind(script + ": ", 0), 0u) << said;
  }
}

TEST_F(GameRun, AStoreThatCannotBeOpenedExitsOneAndIsLeftWhereItIs) {
  std::filesystem::create_directories(dir / "data" / "prefs.db");  // no file SQLite can open
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--frames", "1"}), 1);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("left as it was"), std::string::npos) << said;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "data" / "prefs.db"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "data"), {}), 2) << "prefs.db and the lock, nothing moved";
}

TEST_F(GameRun, ASecondCopyOnTheSameDataDirectoryExitsOneAndTouchesNothing) {
  // A complete first run creates the store, so there are real bytes to compare afterwards.
  ASSERT_EQ(Run({"--frames", "1"}), 0);
  std::string before = Read(dir / "data" / "prefs.db");
  DataDirLock running;
  // The test itself holds the lock while Run works in the same process, so a second holder must be
  // turned away there too.
  ASSERT_EQ(running.Acquire(dir / "data"), DataDirLock::Result::Held);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run({"--frames", "1", "--report", (dir / "r.json").string()}), 1);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("already running with the data directory"), std::string::npos) << said;
  EXPECT_EQ(Read(dir / "data" / "prefs.db"), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
}

// Four launches at once on an empty directory: one plays, the others are turned away, and no
// store is taken for damaged.
TEST_F(GameRun, FourLaunchesAtOnceLeaveOneIntactStore) {
  std::vector<pid_t> children;
  for (int i = 0; i < 4; ++i) {
    // Output still waiting in a buffer would be copied into the child by fork and could be printed
    // twice.
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once with the run's status. It must not go on with the loop and fork
    // again, or return into the test framework and run TearDown on the shared directory.
    if (child == 0) _exit(Run({"--frames", "20"}));
    children.push_back(child);
  }
  int played = 0;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by itself; one killed by a signal
    // fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1) << WEXITSTATUS(status);
    played += WEXITSTATUS(status) == 0;
  }
  // At least one, not exactly one: a launch that starts after another has finished finds the
  // directory free and plays as well.
  EXPECT_GE(played, 1);
  for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  ASSERT_EQ(Run({"--frames", "3", "--report", (dir / "r.json").string()}), 0);
  EXPECT_NE(Read(dir / "r.json").find("\"scene\": \"MainMenu\""), std::string::npos) << "the first launch was kept";
}

// A store that cannot be written: said once, the run plays on with its defaults in memory, and it
// goes to the menu, since the lessons would otherwise come back at every launch.
TEST_F(GameRun, AReadOnlyStoreSaysSoOncePlaysOnAndGoesToTheMenu) {
  namespace fs = std::filesystem;
  for (const char* sub : {"data", "cache"}) fs::create_directories(dir / sub);
  // The child runs without privileges, so the folders are opened to everyone. That leaves the
  // store's own file as the one thing it cannot write.
  for (fs::path p : {dir, dir / "data", dir / "cache"}) fs::permissions(p, fs::perms::all);
  std::ofstream{dir / "data" / "prefs.db"};
  // Even the owner loses write access. Root would ignore these bits, which is why the run takes
  // place in an unprivileged child.
  fs::permissions(dir / "data" / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int status = test::RunInChild([&] { return Run({"--frames", "5", "--report", (dir / "r.json").string()}); },
                                {.unprivileged = true, .stderrFile = dir / "stderr.txt"});
  ASSERT_EQ(status, 0) << Read(dir / "stderr.txt");
  std::string said = Read(dir / "stderr.txt");
  EXPECT_NE(said.find("progress will not be kept"), std::string::npos) << said;
  // The first line break must be the last character, which means exactly one line. Empty text
  // would pass as well, since npos equals 0 - 1, but the check above has ruled that out.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line:\n" << said;
  std::string report = Read(dir / "r.json");
  EXPECT_NE(report.find("\"scene\": \"MainMenu\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"Money\": 500"), std::string::npos) << report;
  // Still empty, so the money in the report came from the defaults in memory.
  EXPECT_EQ(fs::file_size(dir / "data" / "prefs.db"), 0u);
}

}  // namespace
}  // namespace pr::test
