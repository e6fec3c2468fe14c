/*
 * Checks what the player's actions leave behind: photos and their cooldown, kicks, pickups,
 * dropped flags and bumped balls. The fixture wires a player to a capture registry, to small
 * functions that build the flash, cone, ball and flag, and to idle particle effects. Tests then
 * call his handlers directly or press virtual keys, and read the result from his fields, from the
 * scene and from static tallies shared by the whole program. Those tallies outlive a test, so the
 * records are reset before each scene is built and again on the way out.
 */
#include <gtest/gtest.h>

#include "core/BonusCounts.h"
#include "core/PointCounter.h"
#include "pitch/CommentSystem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "meta/UIMainMenu.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/RunRecords.h"
#include "run/StartCinematic.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// A player with the capture registry beside him, and templates for what his actions leave.
class PlayerActionsTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    // The tests expect absolute counts, such as one cone after one pickup, so the static tallies
    // must start from zero.
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& registryObject = s.CreateObject("GameController");
      registry = &registryObject.AddComponent<EnemyCount>();
      GameObject& p = s.CreateObject("Player");
      player = &p.AddComponent<Player>();
      player->scr = &registryObject;
      // Prefabs are functions here: each call builds a new object in the scene it is given and
      // returns it.
      player->photolight = [](Scene& sc) -> GameObject& {
        GameObject& f = sc.CreateObject("flash");
        // Flashes() counts objects by this tag, so without it a photo would go unseen.
        f.tag = "f";
        return f;
      };
      player->ConePrefab = [](Scene& sc) -> GameObject& {
        GameObject& c = sc.CreateObject("FallenCone");
        // The animator sits on a child, and the cone test reaches it through GetChild(0), so this
        // must stay the first child.
        GameObject& shape = sc.CreateObject("Shape", &c.transform());
        auto controller = std::make_shared<AnimatorController>();
        controller->AddTrigger("Fall");
        controller->AddState("Lying", Pose::Idle, 1);
        shape.AddComponent<Animator>().controller = controller;
        return c;
      };
      player->ballPrefab = [](Scene& sc) -> GameObject& {
        GameObject& b = sc.CreateObject("KickedBall");
        b.tag = "ball";
        b.AddComponent<SphereCollider>().radius = 0.23f;
        // Without gravity the vertical velocity after a kick comes from the push alone, which the
        // kick test relies on.
        b.AddComponent<Rigidbody>().useGravity = false;
        return b;
      };
      player->flag_prefab = [](Scene& sc) -> GameObject& { return sc.CreateObject("DroppedFlag"); };
      GameObject& behind = s.CreateObject("BallBackPos", &p.transform());
      // A dropped flag takes its x and z from this point, but not its height of 0.23.
      behind.transform().localPosition = {0, 0.23f, -1.2f};
      player->ballBackPos = &behind;
      GameObject& carriedFlag = s.CreateObject("CarriedFlag", &p.transform());
      carriedFlag.SetActive(false);
      player->flag = &carriedFlag;
      auto burst = [&s](const char* name) {
        auto& b = s.CreateObject(name).AddComponent<ParticleSystem>();
        // The effects must stay silent until a pickup plays them, or the test that looks for the
        // one playing effect would find others.
        b.playOnAwake = false;
        b.looping = false;
        return &b;
      };
      player->energyEffect = burst("EnergyBurst");
      player->boomEffect = burst("BoomEffect");
      player->healthEffect = burst("HealthBurst");
      player->moneyEffect = burst("MoneyBurst");
      GameObject& carried = s.CreateObject("CarriedBall", &p.transform());
      // Hidden means not carried: picking a ball up shows this object and kicking hides it.
      carried.SetActive(false);
      player->ball = &carried;
    });
    Step();
  }
  void TearDown() override {
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  /// Something tagged `tag` entering the player's trigger volume.
  GameObject& Touch(const char* tag) {
    GameObject& thing = scene().CreateObject(tag);
    thing.tag = tag;
    thing.transform().localPosition = {3, 0, 4};
    auto& box = thing.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // The handler is called directly, so the pickup is complete when Touch returns, with no frame
    // or physics step in between. The tests use the returned object to see whether it was hidden
    // or marked for destruction.
    player->OnTriggerEnter(box);
    return thing;
  }
  int Flashes() { return static_cast<int>(scene().FindAllWithTag("f").size()); }
  /// The mover running into something tagged `tag`.
  GameObject& Bump(const char* tag) {
    GameObject& thing = scene().CreateObject(tag);
    thing.tag = tag;
    auto& sphere = thing.AddComponent<SphereCollider>();
    ControllerHit hit;
    hit.collider = &sphere;
    // As in Touch, the handler is called by hand, with a hit that carries only the collider.
    player->OnControllerColliderHit(hit);
    return thing;
  }

  Player* player = nullptr;
  EnemyCount* registry = nullptr;
};

TEST_F(PlayerActionsTest, ATapTakesAPhotoOnlyStandingFreeWithoutBallAfterTheCooldown) {
  struct Case {
    const char* what;
    bool moving, free, withball, cooling, photo;
  };
  // Each refused case differs from the first in a single condition, so a wrong result points at
  // the rule that broke.
  for (const Case c : {Case{"standing free", false, true, false, false, true},
                       Case{"running", true, true, false, false, false},
                       Case{"held", false, false, false, false, false},
                       Case{"with the ball", false, true, true, false, false},
                       Case{"cooling down", false, true, false, true, false}}) {
    player->free = c.free;
    player->withball = c.withball;
    // Set for every case, because the photo in the first one starts a cooldown that would
    // otherwise refuse the rest.
    player->photoTimer = c.cooling ? 3.0f : 0.0f;
    EXPECT_EQ(player->TakePic(c.moving), c.photo) << c.what;
    Step(10);  // the flash and the pose are over
    player->withball = false;
  }
}

TEST_F(PlayerActionsTest, APhotoStartsTheCooldownAndTheNextIsAllowedWhenItReachesZero) {
  player->PushB();
  Step();
  EXPECT_EQ(Flashes(), 1);
  EXPECT_TRUE(player->taking_photo);
  // One frame has already been taken off the full 10 seconds.
  EXPECT_FLOAT_EQ(player->photoTimer, 10 - Time::kHeadlessFrameTime);
  StepSeconds(0.3f);
  EXPECT_FALSE(player->taking_photo);
  StepSeconds(9.5f);
  // About 9.83 s have passed, so some 0.17 s remain and the tap is refused. The refusal must not
  // restart the timer, or it could not be at zero 0.3 s later.
  EXPECT_FALSE(player->TakePic(false));
  StepSeconds(0.3f);
  // By now 10.13 s have passed, yet the timer reads exactly 0: it stops there and does not go
  // negative.
  EXPECT_FLOAT_EQ(player->photoTimer, 0);
  EXPECT_TRUE(player->TakePic(false));
}

TEST_F(PlayerActionsTest, ThePhotoBoosterShortensTheCooldownTo4AndAHalfSeconds) {
  for (const bool booster : {false, true}) {
    UIMainMenu::photo = booster;
    player->Start();  // the booster flags are read when the run starts
    const float cooldown = booster ? 4.5f : 10;
    EXPECT_FLOAT_EQ(player->phTimerValue, cooldown);
    ASSERT_TRUE(player->TakePic(false));
    // Stops 0.05 s short of the end, and the next step of 0.1 s goes as far past it, so the limit
    // is checked closely from both sides.
    StepSeconds(cooldown - 0.05f);
    EXPECT_GT(player->photoTimer, 0) << "booster " << booster;
    EXPECT_FALSE(player->TakePic(false));
    StepSeconds(0.1f);
    EXPECT_TRUE(player->TakePic(false)) << "booster " << booster << ": the bar has reached 0";
    // The photo that was just allowed started another cooldown, which has to run out before the
    // next pass.
    StepSeconds(cooldown + 0.1f);
    player->phTimerValue = 10;
  }
  // The flag is static and would otherwise carry over into later tests.
  UIMainMenu::photo = false;
}

TEST_F(PlayerActionsTest, ARefusedTapGivesTheEmptyKickGestureAndNoFlash) {
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("Kick");
  controller->AddState("Idle", Pose::Idle, 1);
  GameObject& body = scene().CreateObject("Body", &player->transform());
  // The fixture gives the player no animator, so this test adds one whose controller knows the
  // Kick trigger.
  player->anim = &body.AddComponent<Animator>();
  player->anim->controller = controller;
  Step();
  // Three seconds left on the cooldown are what makes the tap a refused one.
  player->photoTimer = 3;
  player->PushB();
  EXPECT_TRUE(player->anim->IsTriggerSet("Kick"));
  Step();
  EXPECT_EQ(Flashes(), 0);
}

TEST_F(PlayerActionsTest, TheFKeyTakesAPhotoUnlessPhotosAreOffOrTheBoosterKeepsThemToTheButton) {
  struct Case {
    const char* what;
    bool superphoto, noPhoto;
    int wantFlashes;
  };
  for (const Case c : {Case{"plain", false, false, 1}, Case{"photo booster", true, false, 0},
                       Case{"photos off", false, true, 0}}) {
    player->superphoto = c.superphoto;
    player->noPhoto = c.noPhoto;
    // The plain case starts the cooldown, so without this the later cases would give no flash for
    // the wrong reason.
    player->photoTimer = 0;
    // Only the difference counts, so flashes left from an earlier case do no harm.
    const int before = Flashes();
    VirtualController::PressKey(Key::F);
    Step();
    EXPECT_EQ(Flashes() - before, c.wantFlashes) << c.what;
    Step(15);  // the pose is over
  }
}

// The F key has two roles: without the ball it takes a photo, with the ball it charges a kick for
// as long as it is held.
TEST_F(PlayerActionsTest, HoldingFWithTheBallChargesAKickAndLettingGoKicks) {
  GameObject& carried = scene().CreateObject("carried ball");
  player->ball = &carried;
  player->withball = true;
  VirtualController::KeyDown(Key::F);
  Step(10);
  // The charge is the time held, summed frame by frame: ten frames of 1/30 s give about 0.33.
  EXPECT_NEAR(player->strikepower, 10 * Time::kHeadlessFrameTime, 1e-4f);
  EXPECT_TRUE(player->withball);
  VirtualController::KeyUp(Key::F);
  Step();
  EXPECT_FALSE(player->withball) << "the ball is kicked";
  EXPECT_EQ(player->strikepower, 0);
  EXPECT_FALSE(carried.activeSelf());
}

TEST_F(PlayerActionsTest, WithoutPhotosATapDoesNothing) {
  player->noPhoto = true;
  player->PushB();
  Step();
  EXPECT_EQ(Flashes(), 0);
  // The timer is checked too: a tap that does nothing must not start a cooldown either.
  EXPECT_FLOAT_EQ(player->photoTimer, 0);
}

TEST_F(PlayerActionsTest, PickupsScoreAndGoAway) {
  GameObject& cone = Touch("Cone");
  EXPECT_EQ(PointCounter::cones, 1);
  // A cone is destroyed and a fallen one takes its place, while the bonuses below are only hidden.
  EXPECT_TRUE(cone.destroyPending());
  EXPECT_NE(scene().Find("FallenCone"), nullptr);

  GameObject& drink = Touch("BonusEnergy");
  EXPECT_FALSE(drink.activeSelf());
  EXPECT_EQ(player->speedX, 1);
  EXPECT_EQ(PointCounter::speed_bonus, 1);

  registry->health = 9;
  GameObject& hotdog = Touch("BonusHealth");
  EXPECT_FALSE(hotdog.activeSelf());
  EXPECT_FLOAT_EQ(registry->health, 10) << "9 + 1.5 stops at the top of the bar";
  EXPECT_EQ(PointCounter::health_bonus, 1);

  GameObject& rocket = Touch("BonusStun");
  EXPECT_FALSE(rocket.activeSelf());
  EXPECT_EQ(PointCounter::fireworks, 1);
}

TEST_F(PlayerActionsTest, EachBonusCountsInTheTallyAndCommentsWithItsTenthLine) {
  struct Case {
    const char* tag;
    int* counter;   // the tally's count of that kind, null for money
    int before;     // the count before this pickup
    const char* line;  // dictionary key posted (the empty dictionary shows keys), null: none
    Color color;
    int kind;
  };
  // A count of 9 before the pickup makes it the tenth, which has its own line. With 0 or 10
  // before, the kind's usual comment returns, or none at all for energy drinks.
  for (const Case c : {Case{"BonusEnergy", &PointCounter::speed_bonus, 0, nullptr, {}, kBonusEnergy},
                       Case{"BonusEnergy", &PointCounter::speed_bonus, 9, "10drinks", comment::blue, kBonusEnergy},
                       Case{"BonusEnergy", &PointCounter::speed_bonus, 10, nullptr, {}, kBonusEnergy},
                       Case{"BonusStun", &PointCounter::fireworks, 0, "boom", comment::yellow, kBonusStun},
                       Case{"BonusStun", &PointCounter::fireworks, 9, "10fireworks", comment::yellow, kBonusStun},
                       Case{"BonusStun", &PointCounter::fireworks, 10, "boom", comment::yellow, kBonusStun},
                       Case{"BonusHealth", &PointCounter::health_bonus, 0, "health", comment::red, kBonusHealth},
                       Case{"BonusHealth", &PointCounter::health_bonus, 9, "10hotdogs", comment::red, kBonusHealth},
                       Case{"BonusMoney", nullptr, 0, "+", comment::green, kBonusMoney}}) {
    const std::string what = std::string(c.tag) + " after " + std::to_string(c.before);
    // Cleared for each case, so that any comment found afterwards comes from this pickup.
    CommentSystem::com.clear();
    if (c.counter) *c.counter = c.before;
    // Kinds repeat in the table and this count is not reset between cases, so the pickup is
    // measured as a rise of one.
    const int picked = BonusCounts::picked[static_cast<std::size_t>(c.kind)];
    GameObject& bonus = Touch(c.tag);
    EXPECT_FALSE(bonus.activeSelf()) << what << ": hidden, back to its pool";
    EXPECT_FALSE(bonus.destroyPending()) << what;
    EXPECT_EQ(BonusCounts::picked[static_cast<std::size_t>(c.kind)], picked + 1) << what;
    if (c.counter) {
      EXPECT_EQ(*c.counter, c.before + 1) << what;
    }
    if (!c.line) {
      EXPECT_TRUE(CommentSystem::com.empty()) << what;
      continue;
    }
    ASSERT_EQ(CommentSystem::com.size(), 1u) << what;
    // rfind from position 0 tests for a prefix, so the text may go on after the key, as it can
    // after the plus sign of the money line.
    EXPECT_EQ(CommentSystem::com.front().text.rfind(c.line, 0), 0u) << what << ": " << CommentSystem::com.front().text;
    EXPECT_EQ(CommentSystem::com.front().color, c.color) << what;
  }
  EXPECT_GT(PointCounter::bonusMoney, 0);
  // The table holds three energy drinks and no frame is stepped between them, so none of the
  // boosts has run out.
  EXPECT_EQ(player->speedX, 3) << "every energy bonus boosts";
}

TEST_F(PlayerActionsTest, EachKindBurstsInItsOwnEffectWhereItWasPicked) {
  const std::array<std::pair<const char*, ParticleSystem*>, 4> kinds{{{"BonusEnergy", player->energyEffect.get()},
                                                                      {"BonusStun", player->boomEffect.get()},
                                                                      {"BonusHealth", player->healthEffect.get()},
                                                                      {"BonusMoney", player->moneyEffect.get()}}};
  for (const auto& [tag, effect] : kinds) {
    // A burst from the previous kind could still be playing, so all of them are cleared before
    // each pickup.
    for (const auto& [otherTag, other] : kinds) other->Clear();
    Touch(tag);  // at (3, 0, 4)
    for (const auto& [otherTag, other] : kinds)
      EXPECT_EQ(other->isPlaying(), other == effect) << tag << " played " << otherTag << "'s burst";
    // The shared effect is moved to the bonus before it plays, so its own transform shows where
    // the pickup happened.
    EXPECT_EQ(effect->transform().position(), (Vec3{3, 0, 4})) << tag;
  }
}

TEST_F(PlayerActionsTest, ADroppedFlagLiesOnTheGroundBehindHimAndOnlyIfHeCarriedOne) {
  player->DropFlag();
  EXPECT_EQ(scene().Find("DroppedFlag"), nullptr) << "no flag, nothing to drop";
  player->withflag = true;
  player->flag->SetActive(true);
  // Set by hand to stand for time already carried; the drop must move it to the tally and leave
  // zero with the player.
  player->flagtime = 2.5f;
  player->DropFlag();
  GameObject* dropped = scene().Find("DroppedFlag");
  ASSERT_NE(dropped, nullptr);
  const Vec3 behind = player->ballBackPos->transform().position();
  EXPECT_EQ(dropped->transform().position(), (Vec3{behind.x, 0.01f, behind.z}));
  EXPECT_FALSE(player->withflag);
  EXPECT_FALSE(player->flag->activeSelf());
  EXPECT_FLOAT_EQ(PointCounter::flagtime, 2.5f);
  EXPECT_FLOAT_EQ(player->flagtime, 0);
}

TEST_F(PlayerActionsTest, AHotDogGivesBackOneAndAHalfSecondsUpToTheTopOfTheBar) {
  struct Case {
    float before, after;
  };
  // From 2 the full 1.5 is added and 8.5 lands exactly on 10, while 9 would reach 10.5 and is held
  // at 10.
  for (const Case c : {Case{2, 3.5f}, Case{8.5f, 10}, Case{9, 10}, Case{10, 10}}) {
    registry->health = c.before;
    Touch("BonusHealth");
    EXPECT_FLOAT_EQ(registry->health, c.after) << "from " << c.before;
  }
}

TEST_F(PlayerActionsTest, AConeIsReplacedTurnedAndFallsOverOnlyDuringABoost) {
  for (const bool boosted : {false, true}) {
    player->speedX = boosted ? 1 : 0;
    const int cones = PointCounter::cones;
    GameObject& cone = Touch("Cone");
    EXPECT_TRUE(cone.destroyPending());
    EXPECT_EQ(PointCounter::cones, cones + 1);
    GameObject* fallen = nullptr;
    // Looks through the untagged objects for a fallen cone that is not already on its way out, so
    // one from an earlier pass cannot be mistaken for the new one.
    for (GameObject* g : scene().FindAllWithTag("Untagged"))
      if (g->name == "FallenCone" && !g->destroyPending()) fallen = g;
    ASSERT_NE(fallen, nullptr);
    // The picked cone is only marked for destruction and no frame has passed, so its transform can
    // still be read.
    EXPECT_EQ(fallen->transform().position(), cone.transform().position());
    const float yaw = fallen->transform().localEulerAngles().y;
    EXPECT_FLOAT_EQ(yaw, std::round(yaw)) << "a whole number of degrees";
    auto* animator = fallen->transform().GetChild(0)->gameObject().GetComponent<Animator>();
    EXPECT_EQ(animator->IsTriggerSet("Fall"), boosted) << "boosted " << boosted;
    Destroy(*fallen);
    Step();
  }
}

TEST_F(PlayerActionsTest, TheLooseBallIsPickedUpOnlyWithoutOneAlready) {
  GameObject& first = Bump("ball");
  EXPECT_TRUE(player->withball);
  EXPECT_TRUE(player->ball->activeSelf());
  EXPECT_TRUE(first.destroyPending());
  GameObject& second = Bump("ball");
  // The loose ball must not be destroyed, or it would vanish without anyone having picked it up.
  EXPECT_FALSE(second.destroyPending()) << "carrying one, he leaves the loose ball in place";
}

TEST_F(PlayerActionsTest, AKickPushesTheBallWithItsChargeFromHalfASecondUp) {
  struct Case {
    float charge, strength;  // strength: the charge the push stands for
  };
  // A charge below 0.5 kicks as if it were 0.5, so 0 and 0.3 give the same push, while 1 and the
  // maximum count as they are.
  for (const Case c : {Case{0, 0.5f}, Case{0.3f, 0.5f}, Case{1, 1}, Case{Player::kMaxStrike, Player::kMaxStrike}}) {
    player->withball = true;
    player->ball->SetActive(true);
    // The target lies straight ahead along z, so the whole horizontal push shows up in v.z.
    player->KickBall(c.charge, player->transform().position() + Vec3{0, 0, 5});
    EXPECT_FALSE(player->withball);
    EXPECT_FALSE(player->ball->activeSelf());
    GameObject* kicked = scene().Find("KickedBall");
    ASSERT_NE(kicked, nullptr);
    Step();
    // One physics step of force F on 1 kg: F × 0.02 s metres per second, forward and 0.3 of it up.
    const Vec3 v = kicked->GetComponent<Rigidbody>()->velocity();
    const float expected = c.strength * Player::kKickForce * Time::kFixedStep;
    EXPECT_NEAR(v.z, expected, expected * 0.05f) << "charge " << c.charge;
    EXPECT_NEAR(v.y, 0.3f * expected, expected * 0.05f) << "charge " << c.charge;
    // Find looks the ball up by name, so this one has to be gone before the next case kicks
    // another.
    Destroy(*kicked);
    Step();
  }
}

TEST_F(PlayerActionsTest, TheStunBlastLiftsTheCapturePenalty) {
  // A penalty set by hand in place of a capture; the blast must bring it back to zero, which is
  // the highest this value goes.
  player->speed_bonus = -6;
  Touch("BonusStun");
  Step(2);
  EXPECT_FLOAT_EQ(player->speed_bonus, 0);
}

}  // namespace
}  // namespace pr
