// Replays: a seeded run and its replay give the same report; a window's varying frame times come
// back exactly; watching leaves the saved state alone; a tampered replay stops at the first
// checksum that no longer matches.
#include <gtest/gtest.h>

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

class ReplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("pitchrun-replay-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int Run(std::vector<std::string> args, const std::string& report) {
    const std::vector<std::string> common = {"--headless",  "--data-dir", (dir / "data").string(), "--cache-dir",
                                             (dir / "cache").string(), "--report", report};
    args.insert(args.end(), common.begin(), common.end());
    return Main(args);
  }
  std::filesystem::path Last() const { return dir / "data" / "replays" / "last.replay"; }

  std::filesystem::path dir;
};

TEST_F(ReplayRun, ASeededRunAndItsReplayGiveTheSameReportAndWatchingSavesNothing) {
  const std::string recorded = (dir / "recorded.json").string();
  ASSERT_EQ(Run({"--autoplay", "--seed", "7"}, recorded), 0);
  ASSERT_TRUE(std::filesystem::exists(Last()));
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "replays" / "best.replay"));
  EXPECT_LT(std::filesystem::file_size(Last()), 100u * 1024);

  // Money changes on disk after the run: the replay plays from the record, and leaves the disk as it is.
  ASSERT_EQ(Prefs::Open(dir / "data" / "prefs.db"), Prefs::OpenResult::Opened);
  Prefs::SetInt("Money", 98765);
  Prefs::Close();
  const std::string before = ReadAll(dir / "data" / "prefs.db") + ReadAll(dir / "data" / "prefs.db-wal");

  const std::string replayed = (dir / "replayed.json").string();
  ASSERT_EQ(Run({"--replay", Last().string()}, replayed), 0);
  EXPECT_EQ(ReadAll(replayed), ReadAll(recorded));
  EXPECT_EQ(ReadAll(dir / "data" / "prefs.db") + ReadAll(dir / "data" / "prefs.db-wal"), before);
  ASSERT_EQ(Prefs::Open(dir / "data" / "prefs.db"), Prefs::OpenResult::Opened);
  EXPECT_EQ(Prefs::GetInt("Money"), 98765);
  Prefs::Close();
}

std::string PrefsOf(const std::string& report) {
  const auto from = report.find("\"prefs\": {");
  return report.substr(from, report.find('}', from) - from);
}

TEST_F(ReplayRun, WatchingFromTheResultsPaysNothingAndGoesOnAtTheMenu) {
  const std::string plain = (dir / "plain.json").string();
  ASSERT_EQ(Run({"--autoplay", "--seed", "7"}, plain), 0);
  // The same run, and R on the results (the bot gives way to the menu only after it quits).
  std::ofstream(dir / "watch.input") << "230.5 key R\n231 key R\n231.5 key R\n";
  const std::string watched = (dir / "watched.json").string();
  std::filesystem::remove_all(dir / "data");  // a fresh start, as the plain run had
  ASSERT_EQ(Run({"--autoplay", "--seed", "7", "--input", (dir / "watch.input").string(), "--seconds", "240"}, watched), 0);
  EXPECT_TRUE(std::filesystem::exists(Last()));
  const std::string report = ReadAll(watched);
  EXPECT_NE(report.find("\"scene\": \"MainMenu\""), std::string::npos) << report;
  EXPECT_EQ(PrefsOf(report), PrefsOf(ReadAll(plain)));
}

TEST_F(ReplayRun, ATamperedReplayStopsAtTheFirstChecksumThatDiffers) {
  const std::string recorded = (dir / "recorded.json").string();
  ASSERT_EQ(Run({"--autoplay", "--seed", "3", "--seconds", "40"}, recorded), 0);
  ReplayRead read = LoadReplay(Last(), GameVersion());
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
  const std::string replayed = (dir / "replayed.json").string();
  EXPECT_EQ(Run({"--replay", tampered.string()}, replayed), 1);
  const std::string report = ReadAll(replayed);
  const std::string frames = "\"frames\": ";
  const long long stoppedAt = std::stoll(report.substr(report.find(frames) + frames.size()));
  EXPECT_GT(stoppedAt, record.clock.frame + from);
  EXPECT_LE(stoppedAt, record.clock.frame + static_cast<long long>(record.checks.back().frame));
}

TEST_F(ReplayRun, ABadFileIsRefusedOnTheCommandLineWithStatusTwo) {
  std::ofstream(dir / "notes.replay") << "shopping list: eggs, milk";
  EXPECT_EQ(Run({"--replay", (dir / "notes.replay").string()}, (dir / "r.json").string()), 2);
  EXPECT_EQ(Run({"--replay", (dir / "absent.replay").string()}, (dir / "r.json").string()), 2);
  EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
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
