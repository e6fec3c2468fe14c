/*
 * Drives a ball by calling its FixedUpdate, collision and trigger handlers directly, so a test
 * decides how many physics steps and contacts happen. After setup, only the lockout test lets the
 * engine run frames, because that lock is timed. The ball is seen rolling free, carried by the
 * player, or locked after being knocked loose. Carrying is recorded both in ball->attached and in
 * player->withball, and some tests make the two disagree on purpose. JoystickPlayer::move and
 * Player::speed are static and outlive a scene, so a test that changes them can affect the next.
 */
#include <gtest/gtest.h>

#include "pitch/Ball.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Rigidbody.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// A ball on its own (no ground, no gravity), the point it faces, its skin, and a player.
class BallTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Static, so a value left by an earlier test would otherwise carry over and turn an attached
    // ball's skin.
    JoystickPlayer::move = false;
    Load([this](Scene& s) {
      GameObject& aim = s.CreateObject("Shadow");
      // Straight ahead on +z, so a kicked ball should move in z alone and any drift in x is an
      // error.
      aim.transform().localPosition = {0, 0, 10};
      GameObject& b = s.CreateObject("Ball");
      b.tag = "ball";
      b.transform().localPosition = {0, Ball::kHeight, 0};
      body = &b.AddComponent<Rigidbody>();
      body->useGravity = false;
      ball = &b.AddComponent<Ball>();
      ball->shadow = &aim;
      ball->skin = &s.CreateObject("Skin", &b.transform());
      GameObject& p = s.CreateObject("Player");
      p.tag = "Player";
      player = &p.AddComponent<Player>();
      playerBody = &p.AddComponent<BoxCollider>();
      ball->player = &p;
    });
    Step();
  }
  /// `ball` touching something named `name`, tagged `tag`.
  void Hit(const char* name, const char* tag) {
    GameObject& o = scene().CreateObject(name);
    o.tag = tag;
    Collision c;
    c.collider = &o.AddComponent<BoxCollider>();
    ball->OnCollisionEnter(c);
  }
  void HitPlayer() {
    Collision c;
    c.collider = playerBody;
    ball->OnCollisionEnter(c);
  }
  // Reads the roll as the x Euler angle, which suits the small forward turns tested with it.
  float SkinTurn() const { return ball->skin->transform().localEulerAngles().x; }

  Ball* ball = nullptr;
  Rigidbody* body = nullptr;
  Player* player = nullptr;
  Collider* playerBody = nullptr;
};

struct KickCase {
  float power;
  float speed;
};

class BallKick : public BallTest, public ::testing::WithParamInterface<KickCase> {};

// 0.5 gives 15 and 0.1 gives 3, while full power would give 30 and is held at 20. A kick also lets
// go of the ball, even at power 0.
TEST_P(BallKick, GivesThirtyTimesThePowerCappedAtTwenty) {
  ball->attached = true;
  ball->Kick(GetParam().power);
  EXPECT_FLOAT_EQ(ball->speed, GetParam().speed);
  EXPECT_FALSE(ball->attached);
}

INSTANTIATE_TEST_SUITE_P(Powers, BallKick,
                         ::testing::Values(KickCase{1, 20}, KickCase{0.5f, 15}, KickCase{0.1f, 3}, KickCase{0, 0}));

TEST_F(BallTest, AKickedBallRollsTowardsItsShadowSlowingHalfAMetrePerSecondEachStep) {
  ball->Kick(0.5f);
  // Speeds 15, 14.5 … 0.5 over 30 steps, then rest: 0.02 × (15 + 0.5) × 30 / 2 metres.
  const float rolled = 0.02f * (15 + 0.5f) * 30 / 2;
  // Ten steps more than the ball needs to stop, so this also shows that it stays at rest. The
  // distance comes to 0.02 × 15.5 × 15 = 4.65 metres.
  for (int i = 0; i < 40; ++i) ball->FixedUpdate();
  EXPECT_FLOAT_EQ(ball->speed, 0);
  const Vec3 p = ball->transform().position();
  EXPECT_NEAR(p.z, rolled, 1e-3f);
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_FLOAT_EQ(p.y, Ball::kHeight);
}

TEST_F(BallTest, TheSkinTurnsBySpeedDegreesEachStep) {
  ball->speed = 10;
  ball->FixedUpdate();
  EXPECT_NEAR(SkinTurn(), 10, 1e-3f);
  ball->FixedUpdate();
  // The first step turns 10 degrees and lowers the speed by 0.5, so the second adds 9.5.
  EXPECT_NEAR(SkinTurn(), 19.5f, 1e-3f);
}

TEST_F(BallTest, ABallPushedByThePhysicsWorldTurnsItsSkinAsFarAsItRolls) {
  // `speed` stays 0 here, so the turn can come only from the body's velocity.
  body->SetVelocity({0, 0, 5});
  ball->FixedUpdate();
  // 5 m/s for one 0.02 s step is 0.1 m of arc on a 0.23 m radius: about 24.9 degrees forward.
  const Vec3 top = ball->skin->transform().localRotation * Vec3::Up();
  EXPECT_NEAR(AngleDegrees(top, Vec3::Up()), 0.1f / Ball::kHeight * 57.2958f, 0.05f);
  EXPECT_GT(top.z, 0) << "the top rolls forward, the way it goes";
}

TEST_F(BallTest, AnAttachedBallIsHeldAtTheCarryPointAndTurnsOnlyWhileThePadIsTouched) {
  GameObject& carry = scene().CreateObject("Place");
  carry.transform().localPosition = {3, 0.23f, 4};
  ball->place = &carry;
  ball->attached = true;
  // Must agree with `attached`: a ball attached to a player who has none is destroyed, as the next
  // test shows.
  player->withball = true;
  Player::speed = 8;
  ball->FixedUpdate();
  EXPECT_EQ(ball->transform().position(), (Vec3{3, 0.23f, 4}));
  EXPECT_NEAR(SkinTurn(), 0, 1e-4f);
  JoystickPlayer::move = true;
  ball->FixedUpdate();
  // Put back before the check, so the static flag does not stay set for later tests.
  JoystickPlayer::move = false;
  EXPECT_NEAR(SkinTurn(), 8, 1e-3f) << "by the player's shared base speed";
}

// The ball is only marked for destruction during the step, so the test can still read it
// afterwards.
TEST_F(BallTest, AnAttachedBallIsSpentWhenThePlayersOwnKickPutsANewOneOnThePitch) {
  ball->attached = true;
  player->withball = false;
  ball->FixedUpdate();
  EXPECT_TRUE(ball->gameObject().destroyPending());
}

struct BoardCase {
  const char* name;
  Vec3 velocityAfter;
  float speedAfter;
};

class BallBoard : public BallTest, public ::testing::WithParamInterface<BoardCase> {};

// AdBanX keeps only z and AdBanY only x; the upward part is lost in both cases and the rolling
// speed falls from 12 to 1. OtherTrap has the same tag but another name and changes nothing, so
// the name decides.
TEST_P(BallBoard, AFreeBallKeepsOnlyItsVelocityAcrossTheBoardAndRollsOnSlowly) {
  ball->speed = 12;
  body->SetVelocity({3, 1, -4});
  Hit(GetParam().name, "Trap");
  EXPECT_EQ(body->velocity(), GetParam().velocityAfter);
  EXPECT_FLOAT_EQ(ball->speed, GetParam().speedAfter);
}

INSTANTIATE_TEST_SUITE_P(Boards, BallBoard,
                         ::testing::Values(BoardCase{"AdBanX", {0, 0, -4}, 1}, BoardCase{"AdBanY", {3, 0, 0}, 1},
                                           BoardCase{"OtherTrap", {3, 1, -4}, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, AnyObstacleKnocksAnAttachedBallLooseAndLocksItForOneSecond) {
  ball->attached = true;
  player->withball = true;
  Hit("AdBanX", "Trap");
  EXPECT_FALSE(ball->attached);
  EXPECT_FALSE(player->withball);
  EXPECT_TRUE(ball->busy);
  // A free ball would leave this board with speed 1. A carried one is only dropped, so its speed
  // stays 0.
  EXPECT_FLOAT_EQ(ball->speed, 0) << "a drop is all that happens";

  HitPlayer();
  EXPECT_FALSE(ball->attached) << "locked";
  // One frame short of a second at 30 frames a second: the ball is still locked here, and the
  // single Step after it ends the lock. The countdown is then back at its full length, ready for
  // the next knock.
  StepSeconds(29.0f / 30);
  EXPECT_TRUE(ball->busy);
  Step();
  EXPECT_FALSE(ball->busy);
  EXPECT_FLOAT_EQ(ball->busyT, Ball::kLockout);
  HitPlayer();
  EXPECT_TRUE(ball->attached);
  EXPECT_TRUE(player->withball);
}

TEST_F(BallTest, APlayerAlreadyCarryingABallLeavesThisOneWhereItIs) {
  player->withball = true;
  HitPlayer();
  EXPECT_FALSE(ball->attached);
}

TEST_F(BallTest, AGateSetsItRollingAtFiveAndSwitchesItselfOff) {
  // The handler gets the gate's own collider, and it is the object holding it that ends up
  // inactive.
  GameObject& gate = scene().CreateObject("Gate");
  gate.tag = "gate";
  auto& box = gate.AddComponent<BoxCollider>();
  box.isTrigger = true;
  ball->OnTriggerEnter(box);
  EXPECT_FLOAT_EQ(ball->speed, Ball::kGateSpeed);
  EXPECT_FALSE(gate.activeSelf());
}

}  // namespace
}  // namespace pr
