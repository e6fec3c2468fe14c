#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidFigure.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/ui/Joystick.h"
#include "player/ActionButton.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class FootballLvlTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load(scenes::BuildFootballLvl);
    Step();
  }
  int Tagged(const char* tag) { return static_cast<int>(scene().FindAllWithTag(tag).size()); }
};

TEST_F(FootballLvlTest, ThePlayerIsNamedTaggedAndLayeredForTheRestOfTheGame) {
  GameObject* p = scene().Find("Player");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->tag, "Player");
  EXPECT_EQ(p->layer, 12);
  Player* player = p->GetComponent<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(p->GetComponent<CharacterController>(), nullptr);
  EXPECT_NE(player->anim.get(), nullptr) << "found on the body at start";
  EXPECT_NE(player->joystick.get(), nullptr);
  EXPECT_NE(player->actionButton.get(), nullptr);
  EXPECT_FLOAT_EQ(Player::speed, 8);
  EXPECT_FLOAT_EQ(player->jumpSpeed, 4);
  // A tackling steward clings to the second child.
  ASSERT_GT(p->transform().childCount(), 1);
  EXPECT_EQ(p->transform().GetChild(1)->gameObject().name, "HangingPoint");
}

TEST_F(FootballLvlTest, TheMatchStartsInPlayWithTheControlsShown) {
  EXPECT_FALSE(StartCinematic::cinematic_on);
  GameObject* controls = scene().Find("Controls");
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->activeInHierarchy());
  bool pad = false, button = false;
  for (Collider* c : scene().FindObjectsOfType<Collider>()) {
    pad = pad || c->gameObject().layer == JoystickPlayer::kPadLayer;
    button = button || c->gameObject().layer == JoystickPlayer::kTapButtonLayer;
  }
  EXPECT_TRUE(pad);
  EXPECT_TRUE(button);
  auto* touch = scene().FindObjectOfType<JoystickPlayer>();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->gameObject().name, "GameController");
  EXPECT_FALSE(touch->mouse);
}

TEST_F(FootballLvlTest, TheCameraFollowsThePlayer) {
  auto* cam = scene().FindObjectOfType<CameraMove>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->target.get(), scene().Find("Player"));
  EXPECT_NE(cam->GetComponent<Camera>(), nullptr);
  EXPECT_EQ(cam->gameObject().tag, "MainCamera");
  EXPECT_FALSE(cam->lrnlvl);
  EXPECT_EQ(cam->controls.get(), scene().Find("Controls"));
}

TEST_F(FootballLvlTest, ThePitchHoldsWhatThePlayerRunsInto) {
  EXPECT_EQ(Tagged("Flag"), 4);
  EXPECT_GE(Tagged("TrapY"), 4);
  EXPECT_GE(Tagged("Cone"), 6);
  EXPECT_EQ(Tagged("ball"), 1);
  EXPECT_GE(Tagged("Trap"), 20) << "advertising boards";
}

TEST_F(FootballLvlTest, AMatchIsOnInAFullStadium) {
  int figures = 0;
  for (HumanoidFigure* f : scene().FindObjectsOfType<HumanoidFigure>()) {
    const std::string& name = f->gameObject().name;
    figures += name == "HomePlayer" || name == "AwayPlayer" || name == "Referee";
  }
  EXPECT_EQ(figures, 23);
  std::size_t crowd = 0;
  for (InstancedRenderer* r : scene().FindObjectsOfType<InstancedRenderer>())
    if (r->gameObject().name == "Crowd") crowd += r->count();
  EXPECT_GT(crowd, 3000u);
}

}  // namespace
}  // namespace pr
