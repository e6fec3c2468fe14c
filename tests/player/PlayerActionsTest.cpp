#include <gtest/gtest.h>

#include "core/PointCounter.h"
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
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& registryObject = s.CreateObject("GameController");
      registry = &registryObject.AddComponent<EnemyCount>();
      GameObject& p = s.CreateObject("Player");
      player = &p.AddComponent<Player>();
      player->scr = &registryObject;
      player->photolight = [](Scene& sc) -> GameObject& {
        GameObject& f = sc.CreateObject("flash");
        f.tag = "f";
        return f;
      };
      player->ConePrefab = [](Scene& sc) -> GameObject& { return sc.CreateObject("FallenCone"); };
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
    player->OnTriggerEnter(box);
    return thing;
  }
  int Flashes() { return static_cast<int>(scene().FindAllWithTag("f").size()); }

  Player* player = nullptr;
  EnemyCount* registry = nullptr;
};

TEST_F(PlayerActionsTest, ATapTakesAPhotoOnlyStandingFreeWithoutBallAfterTheCooldown) {
  struct Case {
    const char* what;
    bool moving, free, withball, cooling, photo;
  };
  for (const Case c : {Case{"standing free", false, true, false, false, true},
                       Case{"running", true, true, false, false, false},
                       Case{"held", false, false, false, false, false},
                       Case{"with the ball", false, true, true, false, false},
                       Case{"cooling down", false, true, false, true, false}}) {
    player->free = c.free;
    player->withball = c.withball;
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
  EXPECT_FLOAT_EQ(player->photoTimer, 10 - Time::kHeadlessFrameTime);
  StepSeconds(0.3f);
  EXPECT_FALSE(player->taking_photo);
  StepSeconds(9.5f);
  EXPECT_FALSE(player->TakePic(false));
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(player->photoTimer, 0);
  EXPECT_TRUE(player->TakePic(false));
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
    player->photoTimer = 0;
    const int before = Flashes();
    VirtualController::PressKey(Key::F);
    Step();
    EXPECT_EQ(Flashes() - before, c.wantFlashes) << c.what;
    Step(15);  // the pose is over
  }
}

TEST_F(PlayerActionsTest, HoldingFWithTheBallChargesAKickAndLettingGoKicks) {
  GameObject& carried = scene().CreateObject("carried ball");
  player->ball = &carried;
  player->withball = true;
  VirtualController::KeyDown(Key::F);
  Step(10);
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
  EXPECT_FLOAT_EQ(player->photoTimer, 0);
}

TEST_F(PlayerActionsTest, PickupsScoreAndGoAway) {
  GameObject& cone = Touch("Cone");
  EXPECT_EQ(PointCounter::cones, 1);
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

TEST_F(PlayerActionsTest, TheStunBlastLiftsTheCapturePenalty) {
  player->speed_bonus = -6;
  Touch("BonusStun");
  Step(2);
  EXPECT_FLOAT_EQ(player->speed_bonus, 0);
}

}  // namespace
}  // namespace pr
