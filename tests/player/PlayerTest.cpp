/*
 * Checks how the player runs, dances, carries a flag, jumps, slows down and speeds up over time.
 * Tests hold a virtual stick, let a known number of frames pass and compare distances or tallies
 * with the seconds those frames make up. Stick() spends a frame of its own, so that frame belongs
 * in any exact count. Speed, tallies and the intro flag are static and shared between tests, so
 * the records are reset around each one.
 */
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "meta/UIMainMenu.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/RunRecords.h"
#include "run/StartCinematic.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// A frame lasts 1/30 s, so 30 steps make one second of running.
constexpr float kFrame = Time::kHeadlessFrameTime;

class PlayerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& p = s.CreateObject("Player");
      player = &p.AddComponent<Player>();
      flag = &s.CreateObject("CarriedFlag", &p.transform());
      flag->SetActive(false);
      player->flag = flag;
    });
    Step();  // starts the player
  }
  void TearDown() override {
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  /// The stick held at `axes` from the next frame on.
  void Stick(Vec2 axes) {
    // The step lets the player read the new axes, so a distance measured afterwards starts with
    // him already running or stopped.
    VirtualController::SetJoystick(axes);
    Step();
  }
  Vec3 At() const { return player->transform().position(); }

  Player* player = nullptr;
  GameObject* flag = nullptr;
};

TEST(PlayerSpeed, ComposesBasePenaltyAndSlowDownWithAFloorOfOne) {
  struct Case {
    float base, bonus, slow, expected;
  };
  // Base plus bonus minus slow, but at least 1: 9.2 - 3 - 4 gives 2.2, while 8 - 6 - 4 would be -2
  // and becomes 1.
  for (const Case c : {Case{8, 0, 0, 8}, Case{8, -3, 0, 5}, Case{8, -8, 0, 1}, Case{8, -6, 4, 1}, Case{9.2f, -3, 4, 2.2f},
                       Case{16, -6, 4, 6}, Case{0, 0, 0, 1}})
    EXPECT_FLOAT_EQ(Player::RunningSpeed(c.base, c.bonus, c.slow), c.expected) << c.base << " " << c.bonus << " " << c.slow;
}

TEST_F(PlayerTest, RunsAtTheComposedSpeedAfterClampingTheCapturePenalty) {
  struct Case {
    float bonus, slow, metresPerSecond;
  };
  // A bonus of 2 still runs at 8, because positive values are cut to 0 before the speed is worked
  // out; -3 with a slow of 4 leaves 1.
  for (const Case c : {Case{0, 0, 8}, Case{-3, 0, 5}, Case{-9, 0, 1}, Case{2, 0, 8}, Case{-3, 4, 1}, Case{-1, 4, 3}}) {
    player->speed_bonus = c.bonus;
    player->slowDebuff = c.slow;
    Stick({1, 0});
    EXPECT_GE(player->speed_bonus, Player::kMinSpeedBonus);
    EXPECT_LE(player->speed_bonus, 0);
    const float before = At().x;
    Step(30);
    EXPECT_NEAR(At().x - before, c.metresPerSecond, 1e-3) << c.bonus << " " << c.slow;
    Stick({0, 0});
  }
}

TEST_F(PlayerTest, RunsAtFullSpeedWhateverTheStickPush) {
  for (const Vec2 push : {Vec2{1, 0}, Vec2{0.1f, 0}, Vec2{0, -0.05f}, Vec2{0.3f, 0.3f}, Vec2{-0.7f, 0.2f}}) {
    Stick(push);
    const Vec3 before = At();
    Step(15);
    const Vec3 moved = At() - before;
    // Fifteen frames are half a second, so at 8 metres per second he covers 4 m even for a push of
    // 0.05. Only the direction comes from the stick.
    EXPECT_NEAR(moved.Length(), 4, 1e-3) << push.x << "," << push.y;
    EXPECT_NEAR(Dot(moved.Normalized(), Vec3{push.x, 0, push.y}.Normalized()), 1, 1e-5);
    EXPECT_GT(Dot(player->transform().forward(), moved.Normalized()), 0.999f) << "faces where he runs";
  }
}

TEST_F(PlayerTest, StandingStillDancesAPointEachFullSecondAndRunningKeepsTheTicker) {
  StepSeconds(2.5f);
  EXPECT_EQ(PointCounter::danceTime, 2);
  const float ticker = player->danceTicker;
  Stick({0, 1});
  // Half a second already counts towards the next point, and these frames add 0.7 s, so a ticker
  // that went on while running would pay a third one.
  Step(20);
  EXPECT_FLOAT_EQ(player->danceTicker, ticker);
  EXPECT_EQ(PointCounter::danceTime, 2);
}

TEST_F(PlayerTest, HeldStillAlsoDances) {
  player->free = false;
  StepSeconds(1.5f);
  EXPECT_EQ(PointCounter::danceTime, 1);
}

TEST_F(PlayerTest, CarriedFlagPaysEachFullSecondAndItsTimeWhenHeStops) {
  // He must be running before he gets the flag, since standing still makes him drop it.
  Stick({1, 0});
  player->withflag = true;
  flag->SetActive(true);
  // 75 frames are 2.5 s, which pays two full seconds; the remaining half earns nothing yet.
  Step(75);
  EXPECT_EQ(PointCounter::flagPoints, 2);
  EXPECT_NEAR(player->flagtime, 75 * kFrame, 1e-4);
  Stick({0, 0});  // the first frame without input drops it, after counting that frame
  EXPECT_FALSE(player->withflag);
  EXPECT_FALSE(flag->activeSelf());
  EXPECT_NEAR(PointCounter::flagtime, 76 * kFrame, 1e-4);
  EXPECT_FLOAT_EQ(player->flagtime, 0);
}

TEST_F(PlayerTest, ACarriedFlagEarnsNothingDuringMadness) {
  PointCounter::madness = true;
  Stick({1, 0});
  player->withflag = true;
  Step(75);
  EXPECT_EQ(PointCounter::flagPoints, 0);
  // The carrying time stands still as well, so stopping later has nothing to add to the tally.
  EXPECT_FLOAT_EQ(player->flagtime, 0);
  Stick({0, 0});
  EXPECT_FLOAT_EQ(PointCounter::flagtime, 0);
}

TEST(PlayerHurdle, JumpsHurdlesUpToFiftyDegreesOffHisCourse) {
  struct Case {
    float degrees;
    bool jumps;
  };
  for (const Case c : {Case{0, true}, Case{30, true}, Case{50, true}, Case{-50, true}, Case{50.5f, false},
                       Case{90, false}, Case{180, false}}) {
    const Vec3 ahead = Quat::Euler(0, c.degrees, 0) * Vec3{0, 0, 2};
    // The hurdle is 0.7 lower than the player. Measured in space, the 50 degree case would come to
    // about 52.6 and fail, so the angle has to be taken on the ground plane.
    EXPECT_EQ(Player::FacesHurdle({0, 1, 0}, {0, 0, 1}, ahead + Vec3{0, 0.3f, 0}), c.jumps) << c.degrees;
  }
}

TEST_F(PlayerTest, AHurdleJumpLastsItsTimeMovesForwardAndDropsFlagAndBall) {
  player->jumpTime = 0.5f;
  player->withflag = true;
  player->withball = true;
  player->StartJumping(At() + Vec3{0, 0, 5});
  EXPECT_TRUE(player->jump);
  EXPECT_FALSE(player->withflag);
  EXPECT_FALSE(player->withball);
  const float start = At().z;
  // With a jump of 0.5 s he is still in the air after 0.45 s and has landed by 0.55 s.
  StepSeconds(0.45f);
  EXPECT_TRUE(player->jump);
  StepSeconds(0.1f);
  EXPECT_FALSE(player->jump);
  // Forward at jumpSpeed for the jump's frames: 0.5 s give 2 m, give or take a frame.
  EXPECT_NEAR(At().z - start, player->jumpSpeed * 0.5f, player->jumpSpeed * kFrame * 1.01f);
}

TEST_F(PlayerTest, ATackleSlowsForTwoSecondsAndASecondOneDoesNotExtendIt) {
  player->Debuff();
  EXPECT_FLOAT_EQ(player->slowDebuff, Player::kTackleSlow);
  StepSeconds(1);
  player->Debuff();
  // 2.1 s after the first tackle the slow-down is over; had the second one restarted it, it would
  // last until 3 s.
  StepSeconds(1.1f);
  EXPECT_FLOAT_EQ(player->slowDebuff, 0);
}

TEST_F(PlayerTest, EnergyBoostsStackAndEndOneByOne) {
  // The speed is static and changed by the boosts, so its value is kept here for comparison. Each
  // boost adds 4 to it.
  const float base = Player::speed;
  player->StartBoost();
  StepSeconds(1);
  player->StartBoost();
  EXPECT_FLOAT_EQ(Player::speed, base + 8);
  EXPECT_EQ(player->speedX, 2);
  EXPECT_EQ(PointCounter::speedXMax, 2);
  // At 4.1 s the first boost has ended, while the second, started a second later, still runs; one
  // more second ends that too.
  StepSeconds(3.1f);
  EXPECT_EQ(player->speedX, 1);
  EXPECT_FLOAT_EQ(Player::speed, base + 4);
  StepSeconds(1);
  EXPECT_EQ(player->speedX, 0);
  EXPECT_FLOAT_EQ(Player::speed, base);
}

TEST_F(PlayerTest, NoSteeringWhileFrozenOrDuringTheIntro) {
  for (int mode = 0; mode < 2; ++mode) {
    // Each pass switches on one block and switches off the other, so either must be enough to stop
    // him.
    player->dont_move = mode == 0;
    StartCinematic::cinematic_on = mode == 1;
    const Vec3 before = At();
    Stick({1, 0});
    Step(10);
    EXPECT_EQ(At(), before) << mode;
    Stick({0, 0});
  }
  ResetRunRecords();
}

}  // namespace
}  // namespace pr
