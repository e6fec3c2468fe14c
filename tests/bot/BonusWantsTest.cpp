// The bot's wants for bonuses, photos and a kick in a hurry.
#include <gtest/gtest.h>

#include "bot/AutoplayBrain.h"

namespace pr::bot {
namespace {

/// Frames of one whole change of mind and a few more.
AutoplayMove Play(AutoplayBrain& brain, const AutoplayView& view, int frames, int* taps = nullptr) {
  // Only the last frame's move is returned, but taps are counted over all the frames, since a tap
  // on an earlier one would otherwise be lost.
  AutoplayMove move;
  for (int f = 0; f < frames; ++f) {
    move = brain.Decide(view);
    if (taps && move.tap) ++*taps;
  }
  return move;
}

TEST(BotWants, ABonusInReachIsWorthMoreThanADanceButTheBallGoesToGoalFirst) {
  struct Case {
    const char* what;
    bool withBall;
    Vec3 bonus;
    bool runsToIt;
  };
  for (const Case c : {Case{"a drink ahead", false, {0, 0.8f, 10}, true},
                       Case{"a coin off to the west", false, {-12, 0.8f, 0}, true},
                       Case{"one too far to bother", false, {0, 0.8f, 45}, false},
                       Case{"with the ball", true, {0, 0.8f, -10}, false}}) {
    AutoplayBrain brain;
    AutoplayView view;
    view.player = {20, 0, 0};
    // The bonus is placed relative to the player: the coin at -12 lies at x = 8.
    view.bonuses = {view.player + c.bonus};
    view.withBall = c.withBall;
    const AutoplayMove move = Play(brain, view, AutoplayBrain::kThinkEvery + 1);
    const Vec3 to = c.bonus.Flat().Normalized();
    // The height is dropped and the rest made a unit vector, so a full stick straight at the bonus
    // gives 1. Standing still gives 0, which the cases that should not run to it accept.
    const float towards = move.stick.x * to.x + move.stick.y * to.z;
    if (c.runsToIt) {
      EXPECT_GT(towards, 0.8f) << c.what;
    } else {
      EXPECT_LT(towards, 0.8f) << c.what;
    }
  }
}

TEST(BotWants, ABonusDoesNotOutweighAStewardAboutToGrab) {
  AutoplayBrain brain;
  AutoplayView view;
  view.bonuses = {{0, 0.8f, 6}};
  view.stewards = {{0, 0, 3}};  // between him and the bonus
  const AutoplayMove move = Play(brain, view, AutoplayBrain::kThinkEvery + 1);
  EXPECT_LT(move.stick.y, 0) << "away from the steward, not through him";
}

TEST(BotWants, APhotoOnceStoodStillInSafetyWhenTheCooldownIsOver) {
  struct Case {
    const char* what;
    bool ready, held, bonusNear, stewardClose;
    int taps;  // in two seconds
  };
  // The last three cases each change one thing from the first, so each shows that this alone
  // prevents the photo.
  for (const Case c : {Case{"safe and ready", true, false, false, false, 1},
                       Case{"cooling down", false, false, false, false, 0},
                       Case{"a bonus to run for", true, false, true, false, 0},
                       Case{"a steward close", true, false, false, true, 0}}) {
    AutoplayBrain brain;
    AutoplayView view;
    view.photoReady = c.ready;
    view.stewards = {{c.stewardClose ? 2.0f : 15.0f, 0, 0}};
    if (c.bonusNear) view.bonuses = {{0, 0.8f, 8}};
    int taps = 0;
    // The tap has to come within these five frames, while the photo is still ready. The next 55
    // add to the same count, so a second tap would fail the case too.
    Play(brain, view, 5, &taps);
    view.photoReady = false;  // the photo was taken: the bar fills again
    Play(brain, view, 55, &taps);
    EXPECT_EQ(taps, c.taps) << c.what;
  }
}

TEST(BotWants, WithTheBallAndAStewardAtHisHeelsAQuickKick) {
  AutoplayBrain brain;
  AutoplayView view;
  view.player = {0, 0, 0};  // far from either goal
  view.withBall = true;
  view.stewards = {{-2, 0, 1}};
  int held = 0;
  bool released = false;
  // Stops at the first frame without hold after a charge, so `held` is the length of that one
  // charge. A kick not let go within 20 frames leaves `released` false.
  for (int f = 0; f < 20 && !released; ++f) {
    if (brain.Decide(view).hold) ++held;
    else if (held > 0) released = true;
  }
  EXPECT_TRUE(released);
  EXPECT_GT(held, 0);
  EXPECT_LT(held, AutoplayBrain::kChargeFrames) << "no time for a full charge";
}

}  // namespace
}  // namespace pr::bot
