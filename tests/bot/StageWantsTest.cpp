// The bot through the run's stages: hands off during the intro, into the money flood, clear of a
// tackler.
#include <gtest/gtest.h>

#include "bot/AutoplayBrain.h"

namespace pr::bot {
namespace {

/// The stick after the brain has made up its mind once on `view`.
AutoplayMove Settle(AutoplayBrain& brain, const AutoplayView& view) {
  AutoplayMove move;
  for (int f = 0; f < AutoplayBrain::kThinkEvery + 1; ++f) move = brain.Decide(view);
  return move;
}

TEST(StageWants, DuringTheIntroTheBotLeavesEveryControlAlone) {
  AutoplayBrain brain;
  AutoplayView view;
  view.introPlaying = true;
  view.held = true;  // even what would make it tap or run
  view.stewards = {{0, 0, 3}};
  view.prizes = {{4, 0, 0}};
  for (int f = 0; f < 3 * AutoplayBrain::kThinkEvery; ++f) {
    AutoplayMove move = brain.Decide(view);
    EXPECT_EQ(move.stick, Vec2{});
    EXPECT_FALSE(move.tap);
    EXPECT_FALSE(move.hold);
  }
  view.introPlaying = false;
  EXPECT_NE(Settle(brain, view).stick, Vec2{}) << "control handed over: it plays";
}

TEST(StageWants, InAFloodTheBotRunsWhereTheMoneyLiesAndOnlyThen) {
  struct Case {
    const char* name;
    bool madness;
    bool towardsMoney;
  };
  for (Case c : {Case{"Flood", true, true}, Case{"NoPhase", false, false}}) {
    AutoplayBrain brain;
    AutoplayView view;
    view.madness = c.madness;
    view.money = {{6, 0, 1}, {7, 0, -1}, {9, 0, 0}, {-20, 0, 0}};
    view.facing = {0, 0, 1};
    const AutoplayMove move = Settle(brain, view);
    EXPECT_EQ(move.stick.x > 0.7f, c.towardsMoney) << c.name << " " << move.stick.x;
  }
}

TEST(StageWants, ATacklerIsGivenAWiderBerthThanAHolder) {
  // The player runs east from the origin past someone 12 m ahead and 4 m aside.
  const Vec3 at{12, 0, 4};
  AutoplayBrain brain;
  AutoplayView holder;
  holder.stewards = {at};
  AutoplayView tackler = holder;
  tackler.tacklers = {at};
  const float past = brain.Cost(holder, {1, 0, 0});
  EXPECT_GT(brain.Cost(tackler, {1, 0, 0}), past + 1);
  EXPECT_LT(brain.Cost(tackler, {-1, 0, 0}), brain.Cost(tackler, {1, 0, 0})) << "away from him is better";
}

}  // namespace
}  // namespace pr::bot
