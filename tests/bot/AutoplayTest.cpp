/*
 * Tests the bot's brain on hand-made views, then the bot in whole headless matches. Decide carries
 * state from one call to the next, so the brain tests start with a fresh brain, and several call
 * it for a set number of frames before judging. The stick's x is the world's x and its y the
 * world's z. One match test goes through Main and compares reports; the other sets up the engine
 * itself, to follow the player frame by frame.
 */
#include "bot/AutoplayBrain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/Setup.h"
#include "bot/AutoplaySystem.h"
#include "bot/Playfield.h"
#include "platform/math/Random.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Prefs.h"
#include "player/Player.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::bot {
namespace {

using app::InstallInterface;
using app::InstallSimulation;
using app::Main;
using app::Options;

TEST(AutoplayBrain, RunsAwayFromTheNearestStewardAndTapsOnlyWhileHeld) {
  struct Case {
    const char* name;
    Vec3 steward;
    bool held;
    Vec2 wantSign;  // expected sign of each stick axis (0: don't care)
  };
  for (Case c : {Case{"StewardNorth", {0, 0, 5}, false, {0, -1}}, Case{"StewardEast", {5, 0, 0}, false, {-1, 0}},
                 Case{"StewardSouthWest", {-4, 0, -4}, true, {1, 1}}}) {
    AutoplayBrain brain;
    AutoplayView view;
    view.stewards = {c.steward};
    view.held = c.held;
    bool tapped = false;
    AutoplayMove move;
    // A whole tap interval is played, so a held player gets his tap wherever in it the tap falls,
    // and a free one must go all of it without. The stick judged below is the last frame's.
    for (int f = 0; f < AutoplayBrain::kTapEvery; ++f) {
      move = brain.Decide(view);
      tapped = tapped || move.tap;
    }
    if (c.wantSign.x != 0) {
      // The wanted sign folds both directions into one test: for a steward to the east it is -1,
      // so a stick x of -0.9 counts as 0.9.
      EXPECT_GT(move.stick.x * c.wantSign.x, 0.3f) << c.name;
    }
    if (c.wantSign.y != 0) {
      EXPECT_GT(move.stick.y * c.wantSign.y, 0.3f) << c.name;
    }
    EXPECT_EQ(tapped, c.held) << c.name;
  }
}

// A steward weighs on a way only if, running at the player, he could come within a few metres of
// where the way takes him in the next second or two; one who never could adds nothing at all.
TEST(AutoplayBrain, AWayCostsMoreOnlyForStewardsWhoCouldCloseIn) {
  struct Case {
    const char* name;
    Vec3 steward;  // the player runs from the origin along +x
    bool closesIn;
  };
  for (Case c : {Case{"FarBehind", {-25, 0, 0}, false}, Case{"FarAside", {0, 0, -20}, false},
                 Case{"Ahead", {20, 0, 0}, true}, Case{"JustCloseEnoughSoon", {-6.5f, 0, 0}, true},
                 Case{"AsideCatchingUpLater", {0, 0, 12}, true}}) {
    AutoplayBrain brain;
    AutoplayView alone;
    AutoplayView chased;
    chased.stewards = {c.steward};
    const float without = brain.Cost(alone, {1, 0, 0});
    const float with = brain.Cost(chased, {1, 0, 0});
    if (c.closesIn) {
      EXPECT_GT(with, without) << c.name;
    } else {
      EXPECT_EQ(with, without) << c.name;
    }
  }
}

TEST(AutoplayBrain, TakesAHurdleAheadStraightOnAndStopsWhenTheRunIsOver) {
  AutoplayBrain brain;
  AutoplayView view;
  view.stewards = {{0, 0, -4}};     // chased from the south: the way is north
  view.hurdles = {{1.5f, 0, 3}};    // a hurdle ahead, a little to the right
  AutoplayMove move = brain.Decide(view);
  // The stick must be the unit vector to the hurdle: (1.5, 3) is about 3.35 long, which gives
  // about (0.45, 0.89) rather than the (0, 1) of running straight from the steward.
  Vec3 aim = Vec3{1.5f, 0, 3}.Normalized();
  EXPECT_NEAR(move.stick.x, aim.x, 1e-4f);
  EXPECT_NEAR(move.stick.y, aim.z, 1e-4f);
  // The steward and the hurdle stay in the view, so the end of the run has to win over both.
  view.runOver = true;
  move = brain.Decide(view);
  EXPECT_EQ(move.stick, Vec2{});
  EXPECT_FALSE(move.tap);
}

TEST(AutoplayBrain, AtTheEdgeOfThePlayingAreaTurnsAlongItInsteadOfIntoTheBoards) {
  struct Case {
    const char* name;
    Vec3 player, steward;
    float leastAway;  // pinned in a corner, the way along an edge leads partly past the steward
  };
  const float north = kPlayHalfWidth - 1, east = kPlayHalfLength - 1;
  // The limits are cosines between the way taken and the way straight from the steward. Due west
  // out of the corner gives about -0.71, which -0.75 lets through, while running right at him
  // gives -1. Along a plain edge the cosine is 0.
  for (Case c : {Case{"NorthEdge", {0, 0, north}, {0, 0, north - 4}, -0.2f},
                 Case{"EastEdge", {east, 0, 0}, {east - 4, 0, 0}, -0.2f},
                 Case{"NorthEastCorner", {east, 0, north}, {east - 3, 0, north - 3}, -0.75f}}) {
    AutoplayBrain brain;
    AutoplayView view;
    view.player = c.player;
    view.stewards = {c.steward};
    Vec2 stick = brain.Decide(view).stick;
    Vec3 way{stick.x, 0, stick.y};
    // A stick at rest would give 0 in both dot products below and pass them, so it is ruled out
    // first.
    ASSERT_GT(way.Length(), 0.5f) << c.name << ": a steward this near is run from";
    Vec3 outward{c.player.x > 0 ? 1.0f : 0.0f, 0, c.player.z > 0 ? 1.0f : 0.0f};
    EXPECT_LT(Dot(way, outward.Normalized()), 0.3f) << c.name << ": not on into the boards";
    EXPECT_GT(Dot(way, (c.player - c.steward).Normalized()), c.leastAway) << c.name << ": not back into the steward";
  }
}

TEST(AutoplayBrain, DancesWhileTheStewardsInSightAreFarAndRunsWhenOneComesClose) {
  AutoplayBrain brain;
  AutoplayView view;
  view.stewards = {{10, 0, 0}, {-9, 0, 5}};
  EXPECT_EQ(brain.Decide(view).stick, Vec2{}) << "standing still is dancing";
  view.stewards = {{2, 0, 0}, {-9, 0, 5}};
  Vec2 stick{};
  // The brain may keep to its earlier choice until it next thinks, so it gets a whole thinking
  // interval to notice the change.
  for (int f = 0; f < AutoplayBrain::kThinkEvery; ++f) stick = brain.Decide(view).stick;
  EXPECT_LT(stick.x, -0.3f) << "off, away from the one who came close";
}

TEST(AutoplayBrain, WithTheBallInRangeOfAGoalChargesAKickAndLetsGo) {
  AutoplayBrain brain;
  AutoplayView view;
  view.player = {32, 0, 0};
  view.withBall = true;
  view.stewards = {{28, 0, 0}};  // pushing him on towards the east goal
  int held = 0;
  bool released = false;
  // Two frames beyond the full charge: one for the release and one to spare before the charge
  // begins.
  for (int f = 0; f < AutoplayBrain::kChargeFrames + 2; ++f) {
    AutoplayMove move = brain.Decide(view);
    if (move.hold) {
      ++held;
      EXPECT_GT(move.stick.x, 0.9f) << "aimed at the goal while charging";
    } else if (held > 0) {
      released = true;
      // No game runs here to take the ball away, so the test does it; with the ball still at his
      // feet a new charge could begin and spoil the count.
      view.withBall = false;  // the kick sent it off
    }
  }
  EXPECT_EQ(held, AutoplayBrain::kChargeFrames);
  EXPECT_TRUE(released);
}

// Plays one seeded match on an emptied folder, so no earlier saved state can alter it, and returns
// the report's text. A report that was never written comes back as an empty string.
std::string RunOnce(const std::filesystem::path& dir, const char* seed) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string report = (dir / "report.json").string();
  int status = Main({"--headless", "--autoplay", "--scene", "FootballLvl", "--seed", seed, "--seconds", "900", "--report", report,
                     "--data-dir", (dir / "data").string(), "--cache-dir", (dir / "cache").string()});
  EXPECT_EQ(status, 0);
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(AutoplayRun, SeededHeadlessRunReportsTheSameTwiceAndEndsWithTheRun) {
  auto dir = std::filesystem::temp_directory_path() / ("pitchrun-autoplay-" + std::to_string(getpid()));
  std::string first = RunOnce(dir / "a", "7");
  std::string second = RunOnce(dir / "b", "7");
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"over\": true"), std::string::npos) << first;
  EXPECT_NE(first.find("\"duration\""), std::string::npos);
}

TEST(AutoplayRun, KeepsThePlayerOnThePitchAndTakesHurdlesFromTheHandOverToTheEnd) {
  Prefs::OpenInMemory();
  Random::Seed(7);
  Vec3 reach;  // the farthest he got from the centre spot along each axis
  int hurdles = 0;
  bool over = false;
  {
    // The engine lives in its own block so that it is gone before the prefs close; the results
    // needed afterwards are kept outside.
    Engine engine;
    engine.AddSystem(std::make_unique<NullRenderer>(PixelSize{1280, 720}));
    Options options;
    options.headless = true;
    options.autoplay = true;
    std::string why;
    ASSERT_TRUE(InstallInterface(engine, options, &why)) << why;
    InstallSimulation(engine, options);
    InstallAutoplay(engine, options.headless);
    engine.SetBuildList(scenes::BuildList());
    engine.LoadSceneNow(engine.IndexOf("FootballLvl"));
    bool wasJumping = false;
    // At most 18,000 frames, so a bot that never quits fails the check on `over` instead of
    // hanging the test.
    for (int f = 0; f < 30 * 600 && !engine.quitRequested(); ++f) {
      engine.RunFrame(Time::kHeadlessFrameTime);
      if (StartCinematic::cinematic_on) continue;  // the intro runs him in from off the pitch
      if (GameObject* p = engine.scene().Find("Player")) {
        const Vec3 at = p->transform().position();
        reach = {std::max(reach.x, std::fabs(at.x)), 0, std::max(reach.z, std::fabs(at.z))};
        const bool jumping = p->GetComponent<Player>()->jump;
        // Adds one only on the frame a jump begins, so a jump lasting many frames counts once.
        hurdles += jumping && !wasJumping;
        wasJumping = jumping;
      }
    }
    over = engine.quitRequested();
  }
  Prefs::Close();
  EXPECT_TRUE(over) << "the run ended and the bot quit";
  // The corner flags stand on the corners, and the bot fetches one now and then: a metre's leeway.
  EXPECT_LT(reach.x, kHalfLength + 1) << "short of the goal lines";
  EXPECT_LT(reach.z, kHalfWidth + 1) << "inside the touchlines";
  EXPECT_GT(hurdles, 0) << "he took a hurdle or two on the way";
}

}  // namespace
}  // namespace pr::bot
