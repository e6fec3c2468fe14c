// Replays: a seeded run and its replay give the same report; a window's varying frame times come
// back exactly; watching leaves the saved state alone; a tampered replay stops at the first
// checksum that no longer matches.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "platform/replay/KeptReplays.h"
#include "app/ReplaySession.h"
#include "app/WorldChecksum.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/math/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"

namespace pr::app {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The value of the report's `name` (its first one): its object or array, brackets matched.
std::string Section(const std::string& report, const std::string& name) {
  const std::size_t at = report.find("\"" + name + "\": ");
  if (at == std::string::npos) return {};
  const std::size_t open = report.find_first_of("{[", at);
  int depth = 0;
  for (std::size_t i = open; i < report.size(); ++i) {
    if (report[i] == '{' || report[i] == '[') ++depth;
    if ((report[i] == '}' || report[i] == ']') && --depth == 0) return report.substr(open, i + 1 - open);
  }
  return {};
}

/// The report with one entry taken out of its "scenes" list (a watched match loads one more).
std::string WithoutOneScene(std::string report, const std::string& scene) {
  const std::size_t scenes = report.find("\"scenes\": [");
  const std::size_t at = report.find("\"" + scene + "\", ", scenes);
  if (scenes != std::string::npos && at != std::string::npos) report.erase(at, scene.size() + 4);
  return report;
}

class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("pitchrun-replay-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  /// Runs the game headless on `data` (a folder of this test's) and gives its report, or empty.
  std::string Run(std::vector<std::string> args, int expectedStatus = 0, const std::string& data = "data") {
    const std::string report = (dir / "report.json").string();
    std::filesystem::remove(report);
    const std::vector<std::string> common = {"--headless", "--data-dir", (dir / data).string(), "--cache-dir",
                                             (dir / "cache").string(), "--report", report};
    args.insert(args.end(), common.begin(), common.end());
    EXPECT_EQ(Main(args), expectedStatus);
    return ReadAll(report);
  }
  std::string Script(const std::string& name, const std::string& lines) {
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << lines;
    return file.string();
  }
  std::filesystem::path Kept(const std::string& data, const char* which) const {
    return dir / data / "replays" / which;
  }
  std::string SavedState(const std::string& data) const {
    return ReadAll(dir / data / "prefs.db") + ReadAll(dir / data / "prefs.db-wal");
  }

  std::filesystem::path dir;
};

TEST_F(ReplayRun, ASeededRunAndItsReplayGiveTheSameReportAndTheReplaySavesNothing) {
  const std::string recorded = Run({"--autoplay", "--scene", "FootballLvl", "--seed", "7"});
  ASSERT_FALSE(recorded.empty());
  ASSERT_TRUE(std::filesystem::exists(Kept("data", "last.replay")));
  EXPECT_TRUE(std::filesystem::exists(Kept("data", "best.replay")));
  EXPECT_LT(std::filesystem::file_size(Kept("data", "last.replay")), 100u * 1024);

  // Money changes on disk after the run: the replay plays from its record, and leaves the disk as it is.
  ASSERT_EQ(Prefs::Open(dir / "data" / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 98765);
  Prefs::Close();
  const std::string before = SavedState("data");
  EXPECT_EQ(Run({"--replay", Kept("data", "last.replay").string()}), recorded);
  EXPECT_EQ(SavedState("data"), before);
}

TEST_F(ReplayRun, AMatchTheMenuStartedReplaysWithItsBoostersFeeHatAssistsAndDailyClock) {
  // The bot's second run pays for a booster and earns the daily reward on a clock set near midnight.
  const std::string road = Run({"--autoplay", "--runs", "2", "--seed", "7", "--assist", "speed80", "--assist", "hold",
                                "--clock", "2026-03-01 23:59:00"});
  const std::string run = Section(road, "run");
  ASSERT_NE(run.find("\"assists\": \"speed80,hold6\""), std::string::npos) << run;
  ASSERT_NE(Section(road, "runs").find("\"boosters\": [\"speed\"]"), std::string::npos) << Section(road, "runs");
  const std::string replayed = Run({"--replay", Kept("data", "last.replay").string()});
  EXPECT_EQ(Section(replayed, "run"), run);
}

TEST_F(ReplayRun, CalmerEffectsTheDesktopAskedForComeBackWithTheReplay) {
  setenv("PITCHRUN_REDUCED_MOTION", "1", 1);
  const std::string recorded = Run({"--scene", "FootballLvl", "--autoplay", "--seed", "7", "--seconds", "40"});
  unsetenv("PITCHRUN_REDUCED_MOTION");
  ASSERT_NE(Section(recorded, "run").find("\"assists\": \"calm\""), std::string::npos) << Section(recorded, "run");
  EXPECT_EQ(Section(Run({"--replay", Kept("data", "last.replay").string()}), "run"), Section(recorded, "run"));
}

TEST_F(ReplayRun, WatchingFromTheResultsGoesOnAsContinueWouldWithTheSavedStateUntouched) {
  // Left alone the invader is caught at once; the results show well before 40 s.
  const std::string continued = Run({"--scene", "FootballLvl", "--seed", "7", "--seconds", "60", "--input",
                                     Script("continue.input", "40 key Escape\n")},
                                    0, "continued");
  const std::string watched = Run({"--scene", "FootballLvl", "--seed", "7", "--seconds", "60", "--input",
                                   Script("watch.input", "40 key R\n")},
                                  0, "watched");
  ASSERT_NE(Section(continued, "run").find("\"income\""), std::string::npos) << continued;
  // The same game afterwards, to the frame and the saved key; only the watched match was loaded besides.
  EXPECT_EQ(WithoutOneScene(watched, "FootballLvl"), continued);
  // The watched match is not recorded over the run: the kept one is the run, to its last key.
  ReplayRead watchedRun = LoadReplay(Kept("watched", "last.replay"), GameVersion());
  ReplayRead continuedRun = LoadReplay(Kept("continued", "last.replay"), GameVersion());
  ASSERT_TRUE(watchedRun.record && continuedRun.record);
  EXPECT_EQ(watchedRun.record->frameTimes.size(), continuedRun.record->frameTimes.size());
  ASSERT_FALSE(watchedRun.record->events.empty());
  EXPECT_EQ(watchedRun.record->events.back().event.key, Key::R);
}

TEST_F(ReplayRun, TheMenuWatchesTheBestRunOnlyWhenOneIsKeptAndComesBack) {
  Run({"--scene", "FootballLvl", "--seed", "7", "--seconds", "30"}, 0, "kept");
  std::filesystem::copy(dir / "kept", dir / "by-pad", std::filesystem::copy_options::recursive);
  std::filesystem::copy(dir / "kept", dir / "damaged", std::filesystem::copy_options::recursive);
  std::ofstream(Kept("damaged", "best.replay"), std::ios::trunc) << "PRREPLAY and then nothing of one";
  const std::string click = Script("click.input", "2 click WatchBest\n");
  // From PLAY: down to the row of ways on, then left twice, to the button under the records.
  const std::string pad = Script("pad.input", "1 pad DpadDown\n1.3 pad DpadLeft\n1.6 pad DpadLeft\n1.9 pad A\n");
  struct Case {
    const char* data;
    const std::string& input;
    const char* says;  // under the button, afterwards
    bool watched;
  };
  for (const Case& c : {Case{"fresh", click, "No run recorded yet: play one first", false}, Case{"kept", click, "", true},
                        Case{"by-pad", pad, "", true}, Case{"damaged", click, "This replay cannot be played", false}}) {
    SCOPED_TRACE(c.data);
    const std::string plain = std::string(c.data) + "-plain";
    std::filesystem::create_directories(dir / c.data);
    std::filesystem::copy(dir / c.data, dir / plain, std::filesystem::copy_options::recursive);
    const std::vector<std::string> menu = {"--scene", "MainMenu", "--seconds", "40"};
    const std::string unclicked = Run(menu, 0, plain);
    std::vector<std::string> clicking = menu;
    clicking.insert(clicking.end(), {"--input", c.input});
    const std::string report = Run(clicking, 0, c.data);
    EXPECT_NE(report.find("\"scene\": \"MainMenu\""), std::string::npos);
    EXPECT_EQ(Section(report, "scenes").find("FootballLvl") != std::string::npos, c.watched) << Section(report, "scenes");
    if (*c.says) {
      EXPECT_NE(Section(report, "texts").find(c.says), std::string::npos) << Section(report, "texts");
    }
    // Watched or not, the menu goes on with the saved state of a menu left alone.
    EXPECT_EQ(Section(report, "prefs"), Section(unclicked, "prefs"));
    EXPECT_EQ(Section(report, "money"), Section(unclicked, "money"));
  }
}

TEST_F(ReplayRun, ATamperedReplayStopsAtTheFirstChecksumThatDiffers) {
  Run({"--autoplay", "--scene", "FootballLvl", "--seed", "3", "--seconds", "40"});
  ReplayRead read = LoadReplay(Kept("data", "last.replay"), GameVersion());
  ASSERT_TRUE(read.record) << read.error;
  ReplayRecord record = *read.record;
  ASSERT_GE(record.checks.size(), 4u);
  // The stick turned the other way for a while in the middle of the run.
  const std::uint32_t from = record.checks[1].frame;
  int changed = 0;
  for (ReplayEvent& e : record.events)
    if (e.frame > from && e.event.kind == InputEvent::Kind::PadStick && changed < 20) {
      e.event.value = {-e.event.value.y, e.event.value.x};
      ++changed;
    }
  ASSERT_GT(changed, 0);
  const auto tampered = dir / "tampered.replay";
  ASSERT_TRUE(SaveReplay(tampered, record));
  const std::string report = Run({"--replay", tampered.string()}, 1);
  const std::string frames = "\"frames\": ";
  const long long stoppedAt = std::stoll(report.substr(report.find(frames) + frames.size()));
  EXPECT_GT(stoppedAt, record.clock.frame + from);
  EXPECT_LE(stoppedAt, record.clock.frame + static_cast<long long>(record.checks.back().frame));
}

TEST_F(ReplayRun, ABadFileIsRefusedOnTheCommandLineWithStatusTwo) {
  std::ofstream(dir / "notes.replay") << "shopping list: eggs, milk";
  EXPECT_EQ(Run({"--replay", (dir / "notes.replay").string()}, 2), "");
  EXPECT_EQ(Run({"--replay", (dir / "absent.replay").string()}, 2), "");
  EXPECT_EQ(Run({"--replay", dir.string()}, 2), "");
}

// A walker that steers by the stick, wanders by random draws and moves by frame time.
class Walker : public Component {
 public:
  void Update() override {
    Vec2 stick = Input::JoystickAxes();
    Vec3 p = gameObject().transform().position();
    p.x += (stick.x + Random::Range(-0.5f, 0.5f)) * Time::Delta();
    p.z += stick.y * Time::Delta();
    gameObject().transform().SetPosition(p);
    if (Input::TapPressed()) ++taps;
  }
  static inline int taps = 0;
};

struct Outcome {
  double unscaledNow = 0;
  long long frames = 0;
  std::uint64_t checksum = 0;
  int taps = 0;
};

std::vector<SceneEntry> WalkerBuild() {
  return {{"Boot", [](Scene&) {}},
          {kRecordedScene, [](Scene& s) { s.CreateObject("Walker").AddComponent<Walker>(); }}};
}

TEST(ReplaySession, AWindowsVaryingFrameTimesAndItsInputReplayExactly) {
  Prefs::OpenInMemory();
  Outcome recorded;
  ReplayRecord record;
  {
    Engine engine;
    engine.AddSystem(std::make_unique<InputSystem>());
    ReplaySession& session = ReplaySession::Record(engine, [&](ReplayRecord&& r) { record = std::move(r); });
    engine.SetBuildList(WalkerBuild());
    engine.LoadSceneNow(0);
    Random::Seed(11);
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.021f);  // before the match: not recorded
    engine.LoadScene(1);
    Walker::taps = 0;
    for (int i = 0; i < 400; ++i) {
      if (i % 37 == 0) VirtualController::SetJoystick({std::sin(i * 0.1f), std::cos(i * 0.1f)});
      if (i % 53 == 0) VirtualController::Tap();
      engine.RunFrame(0.025f + 0.003f * static_cast<float>(i % 7) + (i == 200 ? 0.5f : 0.0f));
      session.AfterFrame();
    }
    recorded = {engine.clock().unscaledNow, engine.frameCount(), WorldChecksum(engine), Walker::taps};
    session.Finish();
  }
  ASSERT_EQ(record.frameTimes.size(), 399u);  // the frame that built the match is not its own
  EXPECT_EQ(record.checks.size(), 399u / kCheckEvery);
  // Reread from its bytes, as a file would be.
  ReplayRead read = DecodeReplay(EncodeReplay(record), record.gameVersion);
  ASSERT_TRUE(read.record) << read.error;

  Random::Seed(999);  // whatever came before, the match starts where the recorded one did
  Engine engine;
  engine.AddSystem(std::make_unique<InputSystem>());
  ReplaySession& session = ReplaySession::Play(engine, std::move(*read.record));
  engine.SetBuildList(WalkerBuild());
  engine.LoadSceneNow(0);
  engine.RunFrame(Time::kHeadlessFrameTime);
  engine.LoadScene(1);
  Walker::taps = 0;
  while (!session.over()) {
    VirtualController::SetJoystick({1, 0});  // nobody's input but the record's reaches the game
    engine.RunFrame(session.NextFrameTime());
    session.AfterFrame();
  }
  EXPECT_FALSE(session.mismatchFrame());
  EXPECT_EQ(engine.clock().unscaledNow, recorded.unscaledNow);
  EXPECT_EQ(engine.frameCount(), recorded.frames);
  EXPECT_EQ(WorldChecksum(engine), recorded.checksum);
  EXPECT_EQ(Walker::taps, recorded.taps);
  EXPECT_GT(recorded.taps, 3);
  Prefs::Close();
}

}  // namespace
}  // namespace pr::app
