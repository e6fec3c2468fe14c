// The bot at the football: after the loose ball rather than dancing, to a flag and on with it,
// up to a star footballer and still for the photo, but none of it with a steward at hand.
#include <gtest/gtest.h>

#include "bot/AutoplayBrain.h"

namespace pr::bot {
namespace {

/// The brain's choice after it has made up its mind once on `view`.
AutoplayMove Settle(AutoplayBrain& brain, const AutoplayView& view) {
  AutoplayMove move;
  for (int f = 0; f < AutoplayBrain::kThinkEvery + 1; ++f) move = brain.Decide(view);
  return move;
}

struct Case {
  const char* name;
  AutoplayView view;
  Vec2 stick;  // the way it should run, or zero to stand
  bool tap;
};

AutoplayView Alone() {
  AutoplayView v;
  v.player = {0, 0, 0};
  v.photoReady = true;
  return v;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  {
    AutoplayView v = Alone();
    v.balls = {{-15, 0, 0}};
    cases.push_back({"RunsForTheLooseBallInsteadOfDancing", v, {-1, 0}, false});
  }
  {
    AutoplayView v = Alone();
    v.flags = {{0, 0, -20}};
    cases.push_back({"RunsForAFlag", v, {0, -1}, false});
  }
  {
    AutoplayView v = Alone();
    v.withFlag = true;
    cases.push_back({"KeepsRunningWithTheFlag", v, {}, false});  // any way but standing
  }
  {
    AutoplayView v = Alone();
    v.stars = {{0, 0, 14}};
    cases.push_back({"WalksUpToAStarFootballer", v, {0, 1}, false});
  }
  {
    AutoplayView v = Alone();
    v.stars = {{1.5f, 0, 1.5f}};
    cases.push_back({"StandsStillAndTakesThePhotoBesideHim", v, {}, true});
  }
  {
    AutoplayView v = Alone();
    v.stars = {{1.5f, 0, 1.5f}};
    v.photoReady = false;
    cases.push_back({"WaitsForTheCooldownBeforeAPhoto", v, {}, false});
  }
  return cases;
}

TEST(FootballWants, EachJobInTurn) {
  for (const Case& c : Cases()) {
    AutoplayBrain brain;
    const AutoplayMove move = Settle(brain, c.view);
    EXPECT_EQ(move.tap, c.tap) << c.name;
    if (c.stick == Vec2{}) {
      if (c.tap) {
        EXPECT_EQ(move.stick, Vec2{}) << c.name << ": a moving player takes no photo";
      } else if (c.view.withFlag) {
        EXPECT_NE(move.stick, Vec2{}) << c.name << ": standing would drop it";
      }
    } else {
      EXPECT_GT(Dot(Vec3{move.stick.x, 0, move.stick.y}, Vec3{c.stick.x, 0, c.stick.y}), 0.8f)
          << c.name << " ran " << move.stick.x << ", " << move.stick.y;
    }
  }
}

TEST(FootballWants, AStewardAtHandCallsOffThePhoto) {
  AutoplayBrain brain;
  AutoplayView v = Alone();
  v.stars = {{1.5f, 0, 1.5f}};
  v.stewards = {{-4, 0, 0}};
  EXPECT_FALSE(Settle(brain, v).tap);
}

}  // namespace
}  // namespace pr::bot
