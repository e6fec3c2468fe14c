// The outside services on a desktop: the local clock, the analytics file and the sponsor reel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/services/Advertising.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalClock.h"
#include "platform/services/SponsorReel.h"
#include "platform/storage/Paths.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Checks the desktop services through what they leave behind: parsed and formatted clock text,
// lines in an analytics file, and results handed to an ad callback. The clock cases mostly work on
// text alone, but one sets the clock and runs frames. AnalyticsFile points the data directory at a
// fresh temporary folder and reads the log back from there. Reel builds an engine with a null
// renderer, input and UI, and the reel then moves on only as a test steps frames. The clock's
// start and the ad availability are static and outlast a test, so they are put back.
TEST(LocalClock, WritesAndReadsBackLocalDateAndTimeToTheSecond) {
  for (const char* text : {"2026-12-24 18:30:05", "2024-02-29 00:00:00", "1999-12-31 23:59:59", "1970-01-01 00:00:00"}) {
    std::optional<LocalSeconds> t = LocalClock::Parse(text);
    ASSERT_TRUE(t) << text;
    EXPECT_EQ(LocalClock::Format(*t), text);
  }
  // The hour crosses midnight into another date, so the difference only comes out right if the
  // date counts in the seconds too.
  EXPECT_EQ(*LocalClock::Parse("2026-01-02 00:00:00") - *LocalClock::Parse("2026-01-01 23:00:00"), LocalClock::kHour);
}

TEST(LocalClock, RefusesEverythingElse) {
  // Most of these break a single rule, such as 30 February, month 13, hour 24, a T between date
  // and time, or one trailing space. The last has the right length, with a sign where a digit
  // belongs.
  for (const char* text : {"", "garbage", "2026-02-30 10:00:00", "2026-13-01 10:00:00", "2026-12-24 24:00:00",
                           "2026-12-24 18:60:00", "2026-12-24T18:30:05", "2026-12-24 18:30:05 ", "12/24/2026 6:30:05 PM",
                           "-026-12-24 18:30:05"})
    EXPECT_FALSE(LocalClock::Parse(text)) << text;
}

TEST(LocalClock, SetToATimeRunsOnWithGameTime) {
  Engine engine;
  LocalSeconds start = *LocalClock::Parse("2026-06-01 12:00:00");
  LocalClock::StartAt(start);
  for (int i = 0; i < 95; ++i) engine.RunFrame(Time::kHeadlessFrameTime);  // 3 1/6 s
  // The sixth of a second left over from 95 frames is dropped, not rounded up.
  EXPECT_EQ(LocalClock::Now(), start + 3);
  LocalClock::StartAtSystemTime();
}

class AnalyticsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("pitchrun-analytics-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Paths::SetDataDir(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir;
};

TEST_F(AnalyticsFile, AppendsOneJsonLinePerEventInTheDataDirectory) {
  Analytics::CustomEvent("runBoosters", {{"photo", true}, {"energy", false}, {"speed", false}});
  Analytics::CustomEvent("odd \"name\"\n", {{"text", std::string("a\\b")}, {"n", 3LL}});
  const std::string text = Read(dir / "analytics.jsonl");
  // A raw line break from the second event's name would make this three.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_NE(text.find(R"({"event":"runBoosters","time":")"), std::string::npos) << text;
  // The values keep the order they were given in; sorted, energy would come before photo.
  EXPECT_NE(text.find(R"("values":{"photo":true,"energy":false,"speed":false}})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"({"event":"odd \"name\"\n")"), std::string::npos) << "quotes and breaks escaped: " << text;
}

TEST_F(AnalyticsFile, KeepsUnderAMebibyteByRotatingToOneOlderFile) {
  {
    std::ofstream big(dir / "analytics.jsonl");
    // With the line break the file is kMaxBytes - 9 bytes long, so no event fits in the room left.
    big << std::string(Analytics::kMaxBytes - 10, 'x') << "\n";
  }
  // An older file is already there, so rotation has to replace it.
  std::ofstream(dir / "analytics.jsonl.1") << "oldest\n";
  Analytics::CustomEvent("runBoosters", {{"photo", false}});
  EXPECT_EQ(std::filesystem::file_size(dir / "analytics.jsonl.1"), Analytics::kMaxBytes - 9) << "the full file, kept once";
  const std::string fresh = Read(dir / "analytics.jsonl");
  EXPECT_EQ(fresh.rfind("{\"event\":\"runBoosters\"", 0), 0u) << fresh;
  EXPECT_LT(std::filesystem::file_size(dir / "analytics.jsonl"), 200u);
}

class Reel : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<NullRenderer>(PixelSize{1280, 720}));
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    Load([](Scene&) {});
    Advertising::SetService(MakeSponsorReelService());
    Advertising::SetAvailable(true);
    Step();
  }
  void TearDown() override {
    Advertising::SetAvailable(true);
    EngineFixture::TearDown();
  }
  void Show() {
    AdService& ads = Advertising::Service();
    // A failed assertion here leaves only Show, not the calling test. The callback adds one entry
    // per result, so the vector also keeps their order.
    ads.Initialize("test", false);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo", [this](ShowResult r) { results.push_back(r); });
  }
  std::vector<ShowResult> results;
};

TEST_F(Reel, RunsOutFinishedAfterFifteenSecondsWithSkipOnlyAfterFive) {
  Show();
  StepSeconds(4.9f);
  EXPECT_TRUE(SponsorReel::Showing());
  EXPECT_FALSE(FindButton("SkipReel")) << "no skipping in the first five seconds";
  StepSeconds(0.2f);
  EXPECT_TRUE(FindButton("SkipReel"));
  // The steps add up to 4.9, 5.1, 14.9 and 15.2 seconds, just before and just after each limit.
  StepSeconds(9.8f);
  EXPECT_TRUE(results.empty());
  StepSeconds(0.3f);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], ShowResult::Finished);
  Step(2);
  EXPECT_FALSE(SponsorReel::Showing());
  EXPECT_FALSE(engine->scene().Find("SponsorReel"));
}

TEST_F(Reel, SkipOrEscapeEndsItSkippedAndOffItFails) {
  Show();
  StepSeconds(6);
  ASSERT_TRUE(VirtualController::Click("SkipReel"));
  Step(3);
  Show();
  // Far short of five seconds there is no skip button yet, but Back ends the reel all the same.
  Step(5);
  VirtualController::Back();
  Step(3);
  Advertising::SetAvailable(false);
  // The service still reports ready while unavailable; the refusal comes as a Failed result.
  Show();
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Skipped, ShowResult::Failed}));
  EXPECT_FALSE(SponsorReel::Showing());
}

}  // namespace
}  // namespace pr::test
