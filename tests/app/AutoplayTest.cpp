/*
 * Checks the autoplayer at two levels. The brain tests feed it hand-made views and look at the
 * stick and tap it answers with, without starting a game; the run test plays whole headless games
 * through Main and compares their reports as text.
 */
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>

#include "app/Game.h"

namespace pr::app {
namespace {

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
    // A tap may come on any of these frames, so they are gathered: a held player must tap at least
    // once, a free one not at all.
    for (int f = 0; f < AutoplayBrain::kTapEvery; ++f) {
      move = brain.Decide(view);
      tapped = tapped || move.tap;
    }
    if (c.wantSign.x != 0) {
      // Multiplying by the wanted sign lets one test serve both directions: for the steward in the
      // north the sign is -1, so stick.y must be below -0.3.
      EXPECT_GT(move.stick.x * c.wantSign.x, 0.3f) << c.name;
    }
    if (c.wantSign.y != 0) {
      EXPECT_GT(move.stick.y * c.wantSign.y, 0.3f) << c.name;
    }
    EXPECT_EQ(tapped, c.held) << c.name;
  }
}

TEST(AutoplayBrain, TakesAHurdleAheadStraightOnAndStopsWhenTheRunIsOver) {
  AutoplayBrain brain;
  AutoplayView view;
  view.stewards = {{0, 0, -6}};     // chased from the south: the way is north
  view.hurdles = {{1.5f, 0, 3}};    // a hurdle ahead, a little to the right
  AutoplayMove move = brain.Decide(view);
  // The stick must point at the hurdle's centre, about (0.447, 0.894), not straight north.
  Vec3 aim = Vec3{1.5f, 0, 3}.Normalized();
  EXPECT_NEAR(move.stick.x, aim.x, 1e-4f);
  EXPECT_NEAR(move.stick.y, aim.z, 1e-4f);
  view.runOver = true;
  move = brain.Decide(view);
  EXPECT_EQ(move.stick, Vec2{});
  EXPECT_FALSE(move.tap);
}

std::string RunOnce(const std::filesystem::path& dir, const char* seed) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::string report = (dir / "report.json").string();
  int status = Main({"--headless", "--autoplay", "--seed", seed, "--seconds", "900", "--report", report,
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
  // A directory of its own keeps the second run from starting with what the first one saved.
  std::string second = RunOnce(dir / "b", "7");
  std::filesystem::remove_all(dir);
  // Two missing reports would both read as empty and compare equal.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  EXPECT_NE(first.find("\"over\": true"), std::string::npos) << first;
  EXPECT_NE(first.find("\"duration\""), std::string::npos);
}

}  // namespace
}  // namespace pr::app
