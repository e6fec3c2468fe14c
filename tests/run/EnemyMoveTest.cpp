/*
 * Checks how a single steward behaves: grabbing and letting go, being stunned, leaving, tackling
 * and vaulting. Most tests build one or two stewards, set their flags or distance from the player,
 * step, and compare the steward's own state with what the registry or the player shows. Distances,
 * tackle timing and the flight point have exact limits, so the values sit on both sides of them.
 * Trigger contacts are passed in by hand, without waiting for the physics to find them.
 */
#include "run/EnemyMove.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "core/SavedKeys.h"
#include "platform/device/Device.h"
#include "platform/storage/Prefs.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

class Steward : public StewardFixture {};

TEST_F(Steward, GrabsWithinReachOnlyWhenHeAndThePlayerAreOnTheGround) {
  struct Case {
    const char* name;
    float metres;
    bool playerJumping, stewardVaulting, alreadyHolding;
    bool wantHolding;
  };
  // The reach of 2.5 metres is included. A jump by the player prevents a new grab but does not
  // break an existing one, while a vaulting steward cannot grab even at one metre.
  for (Case c : {Case{"InReach", 2.4f, false, false, false, true}, Case{"AtReach", 2.5f, false, false, false, true},
                 Case{"OutOfReach", 2.6f, false, false, false, false},
                 Case{"PlayerInTheAir", 1, true, false, false, false},
                 Case{"HolderKeepsHoldingInTheAir", 1, true, false, true, true},
                 Case{"Vaulting", 1, false, true, false, false}}) {
    Build(1);
    Step();
    EnemyMove& s = steward(0);
    // The earlier grab has to happen while the player is still on the ground, so the jump flags
    // are set after it.
    if (c.alreadyHolding) {
      PlaceAt(0, 1);
      Step();
    }
    player->jump = c.playerJumping;
    s.jump = c.stewardVaulting;
    PlaceAt(0, c.metres);
    Step();
    EXPECT_EQ(s.catching, c.wantHolding) << c.name;
    EXPECT_EQ(registry->held(), c.wantHolding) << c.name;
  }
}

TEST_F(Steward, LettingGoUnregistersAndWithinReachHeChasesTheCatchPoint) {
  Build(1);
  PlaceAt(0, 1);
  Step();
  EXPECT_EQ(steward(0).tar.get(), scene().FindWithTag("CP"));
  PlaceAt(0, 5);
  Step();
  EXPECT_FALSE(steward(0).catching);
  EXPECT_FALSE(registry->held());
  EXPECT_EQ(steward(0).tar.get(), scene().Find("Player"));
  // Letting go gives back the speed that the grab took, so the bonus ends at 0.
  EXPECT_EQ(player->speed_bonus, 0);
}

TEST_F(Steward, StunIsIgnoredWhileTacklingVaultingStunnedOrLeaving) {
  for (const char* state : {"tackle", "jump", "stunned", "goDie"}) {
    Build(1);
    Step();
    EnemyMove& s = steward(0);
    // The pointer picks one flag by name, so the same steps cover four states. An untouched count
    // of three lives shows that Stun returned without effect.
    bool* flag = std::string(state) == "tackle" ? &s.tackle
                 : std::string(state) == "jump" ? &s.jump
                 : std::string(state) == "stunned" ? &s.stunned
                                                   : &s.goDie;
    *flag = true;
    s.Stun();
    EXPECT_EQ(s.Lifes, 3) << state;
  }
}

TEST_F(Steward, StunLastsStunMinAndTheThirdSendsHimOffWithAKill) {
  Build(1);
  Step();
  EnemyMove& s = steward(0);
  for (int stun = 1; stun <= 3; ++stun) {
    s.Stun();
    EXPECT_TRUE(s.stunned);
    EXPECT_EQ(s.agent->speed, 0);
    // The checks fall a tenth of a second before and after stun_min. The third stun uses up the
    // last life, and by the time it wears off he is leaving.
    StepSeconds(s.stun_min - 0.1f);
    EXPECT_TRUE(s.stunned) << stun;
    StepSeconds(0.2f);
    EXPECT_FALSE(s.stunned) << stun;
    EXPECT_EQ(s.goDie, stun == 3);
  }
  // Stun was called directly, with no tap involved, so this one kill comes from his being sent
  // off, and the first two stuns added none.
  EXPECT_EQ(PointCounter::kills, 1);
  EXPECT_EQ(s.agent->speed, EnemyMove::kLeavingSpeed);
}

TEST_F(Steward, LeavingStewardFleesAndIsParkedBeyondTwentyEightMetres) {
  Build(2);
  Step();
  steward(1).mat = true;
  steward(0).Die();
  steward(1).Die();
  EXPECT_TRUE(steward(0).goDie);
  EXPECT_FALSE(steward(1).goDie) << "fixtures ignore the order to leave";
  // The result lies one metre further from the second point, on the line through both: 10 becomes
  // 11.
  EXPECT_EQ(EnemyMove::FleePoint({0, 0, 10}, {0, 0, 0}), Vec3(0, 0, 11));
  // Just past the 28 metre limit the leaving steward is deactivated, while the fixture stays
  // active at 40 because Die had no effect on him.
  PlaceAt(0, 28.5f);
  PlaceAt(1, 40);
  Step();
  EXPECT_FALSE(steward(0).gameObject().activeSelf());
  EXPECT_TRUE(steward(1).gameObject().activeSelf()) << "fixtures are never parked";
}

TEST_F(Steward, ResetMakesHimFreshButKeepsHisSpeed) {
  Build(1);
  Step();
  EnemyMove& s = steward(0);
  // Reset copies this speed to the agent and restores the three lives. Spawned stewards are reused
  // copies, so a flag left set would carry over into their next appearance.
  s.basicspeed = 6.5f;
  s.Lifes = 1;
  s.goDie = s.stunned = true;
  s.Reset();
  EXPECT_FALSE(s.goDie || s.stunned || s.jump || s.tackle);
  EXPECT_EQ(s.Lifes, 3);
  EXPECT_EQ(s.agent->speed, 6.5f);
}

TEST_F(Steward, TackleLungesAtTenThenOneThenStops) {
  struct Case {
    float elapsed;
    float wantSpeed;
    bool wantCanHit;
  };
  // The speed stays 10 up to and including 1.0 second and 1 up to and including 1.2. The chance to
  // hit closes earlier, at 0.9, so for the last tenth of the lunge he is fast but harmless. The
  // second argument closes it at any time once he has hit.
  for (Case c : {Case{0.1f, 10, true}, Case{0.89f, 10, true}, Case{0.9f, 10, false}, Case{1.0f, 10, false},
                 Case{1.01f, 1, false}, Case{1.2f, 1, false}, Case{1.21f, 0, false}, Case{2.2f, 0, false}}) {
    EXPECT_EQ(EnemyMove::TackleSpeed(c.elapsed), c.wantSpeed) << c.elapsed;
    EXPECT_EQ(EnemyMove::TackleCanHit(c.elapsed, false), c.wantCanHit) << c.elapsed;
    EXPECT_FALSE(EnemyMove::TackleCanHit(c.elapsed, true));
  }
}

TEST_F(Steward, TacklerHitsThePlayerOnLayerTwelveOnceAndNeverHolds) {
  struct Case {
    bool fixture;
    int playerLayer;
    int vibrationSetting;
    bool runOver;
    float wantHealth;
    int wantVibrations;
  };
  // An ordinary tackler costs 0.5, leaving 9.5, and a fixture costs 9.8, leaving 0.2. A player on
  // another layer is not hit. The phone vibrates only with the setting at 1 and the run still
  // going, although the damage lands after the end too.
  for (Case c : {Case{false, EnemyMove::kPlayerLayer, 1, false, 9.5f, 1}, Case{true, EnemyMove::kPlayerLayer, 1, false, 0.2f, 1},
                 Case{false, 0, 1, false, 10, 0}, Case{false, EnemyMove::kPlayerLayer, 0, false, 9.5f, 0},
                 Case{false, EnemyMove::kPlayerLayer, 2, false, 9.5f, 0},
                 Case{false, EnemyMove::kPlayerLayer, 1, true, 9.5f, 0}}) {
    Build(1, [&](Scene& scene) {
      GameObject* p = scene.Find("Player");
      p->layer = c.playerLayer;
      // The tackle needs a body to touch, so the player gets a small sphere one metre above the
      // ground.
      SphereCollider& body = p->AddComponent<SphereCollider>();
      body.radius = 0.5f;
      body.center = {0, 1, 0};
    });
    Prefs::SetInt(keys::Settings_Vibration, c.vibrationSetting);
    registry->end = c.runOver;
    // The counter keeps running from case to case, so the difference is what this tackle caused.
    int vibrations = Device::VibrationCount();
    EnemyMove& s = steward(0);
    s.matador = true;
    s.mat = c.fixture;
    PlaceAt(0, 1.2f);
    StepSeconds(2.0f);  // one tackle: he clings to the player all through it, yet hits once
    EXPECT_NEAR(registry->health, c.wantHealth, 1e-4f) << c.fixture << c.playerLayer;
    EXPECT_EQ(Device::VibrationCount() - vibrations, c.wantVibrations) << c.vibrationSetting << c.runOver;
    EXPECT_FALSE(registry->held());
    EXPECT_FALSE(s.catching);
  }
}

TEST_F(Steward, PhotoFlashStunsHim) {
  Build(1, [](Scene& scene) {
    GameObject& flash = scene.CreateObject("PhotoL");
    flash.tag = "f";
    SphereCollider& volume = flash.AddComponent<SphereCollider>();
    volume.isTrigger = true;
  });
  Step();
  // The tag on the flash is what makes the contact a stun, which costs one of the three lives.
  steward(0).OnTriggerEnter(*scene().Find("PhotoL")->GetComponent<Collider>());
  EXPECT_TRUE(steward(0).stunned);
  EXPECT_EQ(steward(0).Lifes, 2);
}

TEST_F(Steward, HurdleStartsAVaultOfJumpTime) {
  Build(1, [](Scene& scene) {
    GameObject& hurdle = scene.CreateObject("hurdle");
    hurdle.tag = "TrapY";
    hurdle.transform().localPosition = {0, 0.5f, 5};
    hurdle.AddComponent<BoxCollider>().size = {3, 1, 0.2f};
  });
  Step();
  EnemyMove& s = steward(0);
  // The TrapY tag starts the vault. The agent's speed is 0 until jumpTime has passed, and then his
  // own speed returns.
  s.OnTriggerEnter(*scene().Find("hurdle")->GetComponent<Collider>());
  EXPECT_TRUE(s.jump);
  EXPECT_EQ(s.agent->speed, 0);
  StepSeconds(s.jumpTime - 0.1f);
  EXPECT_TRUE(s.jump);
  StepSeconds(0.2f);
  EXPECT_FALSE(s.jump);
  EXPECT_EQ(s.agent->speed, s.basicspeed);
}

}  // namespace
}  // namespace pr::test
