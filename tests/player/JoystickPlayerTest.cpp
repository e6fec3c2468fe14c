/*
 * Checks how touches on a pad and a button become movement and photos. Each fixture test places
 * fingers at pixels projected from known world points, steps the engine so the controller can read
 * them, then looks at the static move flag, the button's colour and the player's photo timer. The
 * phase of a touch matters as much as its place: a tap needs a finger that began on the button.
 * The offset arithmetic is tested separately, without a scene.
 */
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "meta/UIMainMenu.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/RunRecords.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

TEST(PadOffset, PushesSmallComponentsOutThenShortensToTheLimit) {
  struct Case {
    Vec3 offset, expected;
  };
  // A vector of (0.01, -0.02) is 0.01 times the root of 5 long, so cutting it to 0.01 leaves 0.01
  // / √5, about 0.0045, in x and twice that in y. An equal pair leaves 0.01 / √2, about 0.0071, in
  // both.
  const float s = 0.01f / std::sqrt(5.0f);
  const float h = 0.01f / std::sqrt(2.0f);
  const Case cases[] = {
      {{0.003f, -0.02f, 0}, {s, -2 * s, 0}},  // (0.01, −0.02, 0) shortened to 0.01
      {{0, 0, 0}, {0, 0, 0}},
      {{0.005f, 0, 0}, {0.01f, 0, 0}},
      {{-0.004f, 0.004f, 0}, {-h, h, 0}},
      {{0.5f, 0, 0}, {0.01f, 0, 0}},
      {{0.006f, -0.008f, 0}, {h, -h, 0}},  // both pushed out to 0.01 first: the diagonal
      {{-0.01f, 0, 0}, {-0.01f, 0, 0}},
  };
  const Vec3 centre{3, 1, 5};
  for (const Case& c : cases) {
    // The centre is away from the origin, so the result has to be relative to it.
    const Vec3 d = JoystickPlayer::PadOffset(centre + c.offset, centre);
    EXPECT_NEAR(d.x, c.expected.x, 1e-5) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(d.y, c.expected.y, 1e-5) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(d.z, c.expected.z, 1e-5);
    EXPECT_LE(d.Length(), JoystickPlayer::kMaxOffset + 1e-6f);
  }
}

/// A camera at the origin looking along +z, the pad to the left and the tap button to the right.
class JoystickPlayerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The input and physics systems are added before the scene, whose controller needs touches to
    // read and colliders to find under them.
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->AddSystem(std::make_unique<PhysicsWorld>());
    ResetRunRecords();
    Load([this](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      camera = &cam.AddComponent<Camera>();
      GameObject& pad = s.CreateObject("Pad");
      pad.layer = JoystickPlayer::kPadLayer;
      pad.transform().localPosition = {-2, 0, 6};
      pad.AddComponent<BoxCollider>().size = {1.5f, 1.5f, 0.1f};
      GameObject& handle = s.CreateObject("Handle");
      GameObject& button = s.CreateObject("TapButton");
      button.layer = JoystickPlayer::kTapButtonLayer;
      button.transform().localPosition = {2, 0, 6};
      button.AddComponent<BoxCollider>().size = {1, 1, 0.1f};
      button.AddComponent<MeshRenderer>(Mesh::Quad(), Material::Make(Color::White()));
      GameObject& p = s.CreateObject("Player");
      p.transform().localPosition = {0, 0, 30};
      player = &p.AddComponent<Player>();
      GameObject& marker = s.CreateObject("Marker");
      GameObject& c = s.CreateObject("GameController");
      touch = &c.AddComponent<JoystickPlayer>();
      touch->player = &p;
      touch->outerCircle = &pad;
      touch->circle = &handle;
      touch->actionbutton = &button;
      touch->ball = &marker;
      buttonObject = &button;
    });
    // One frame passes before any touch, so the components have started.
    Step();
  }
  Vec2 Pixel(Vec3 world) const {
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // 5.95 is the front face of the pad, 6 less half of its 0.1 thickness. The point lies 0.3 right
  // of and 0.2 above the pad's centre, so the handle must move to positive x and y.
  Vec2 OnPad() const { return Pixel({-1.7f, 0.2f, 5.95f}); }
  Vec2 OnButton() const { return Pixel({2, 0, 5.95f}); }
  // Straight ahead and 3 up, the line of sight passes between the pad and the button and above
  // both.
  Vec2 Nowhere() const { return Pixel({0, 3, 6}); }
  Color ButtonColour() const { return buttonObject->GetComponent<MeshRenderer>()->MaterialInstance().color; }
  // Taking a photo starts the cooldown, so a running timer stands for a photo taken.
  bool TookPhoto() const { return player->photoTimer > 0; }

  Camera* camera = nullptr;
  Player* player = nullptr;
  JoystickPlayer* touch = nullptr;
  GameObject* buttonObject = nullptr;
};

TEST_F(JoystickPlayerTest, TwoFingersOnPadAndButtonBothActInOneFrame) {
  VirtualController::Touch(1, TouchPhase::Began, OnPad());
  VirtualController::Touch(2, TouchPhase::Began, OnButton());
  Step();
  EXPECT_TRUE(JoystickPlayer::move);
  EXPECT_TRUE(TookPhoto());
  EXPECT_EQ(ButtonColour(), Color::Red());
  // The handle follows the pad touch, at most 0.75 from the centre.
  const Vec3 handle = touch->circle->transform().position() - touch->outerCircle->transform().position();
  EXPECT_NEAR(handle.Length(), 0.75f, 1e-3);
  EXPECT_GT(handle.x, 0);
  EXPECT_GT(handle.y, 0);
}

TEST_F(JoystickPlayerTest, ATouchSlidingOntoTheButtonDoesNotTap) {
  VirtualController::Touch(1, TouchPhase::Began, Nowhere());
  Step();
  // The button still turns red under the sliding finger; only the tap depends on where the touch
  // began.
  VirtualController::Touch(1, TouchPhase::Moved, OnButton());
  Step();
  EXPECT_FALSE(TookPhoto());
  EXPECT_EQ(ButtonColour(), Color::Red());
  EXPECT_FALSE(JoystickPlayer::move);
}

TEST_F(JoystickPlayerTest, LiftingOnTheButtonTurnsItWhiteLiftingAfterSlidingOffLeavesItRed) {
  VirtualController::Touch(1, TouchPhase::Began, OnButton());
  Step();
  VirtualController::Touch(1, TouchPhase::Ended, OnButton());
  Step();
  EXPECT_EQ(ButtonColour(), Color::White());

  // The second finger presses the button red again, and since it is lifted elsewhere nothing turns
  // it back to white.
  VirtualController::Touch(2, TouchPhase::Began, OnButton());
  Step();
  VirtualController::Touch(2, TouchPhase::Moved, Nowhere());
  Step();
  VirtualController::Touch(2, TouchPhase::Ended, Nowhere());
  Step();
  EXPECT_EQ(ButtonColour(), Color::Red());
}

TEST_F(JoystickPlayerTest, HoldingAFingerOnTheButtonTapsOnce) {
  VirtualController::Touch(1, TouchPhase::Began, OnButton());
  Step();
  EXPECT_TRUE(TookPhoto());
  // With the cooldown cleared another photo would be allowed, so a timer still at zero shows that
  // the held finger did not tap again.
  player->photoTimer = 0;
  VirtualController::Touch(1, TouchPhase::Stationary, OnButton());
  Step(5);
  EXPECT_FALSE(TookPhoto());
}

TEST_F(JoystickPlayerTest, WithTheBallTheButtonDoesNothing) {
  player->withball = true;
  VirtualController::Touch(1, TouchPhase::Began, OnButton());
  Step();
  EXPECT_FALSE(TookPhoto());
}

TEST_F(JoystickPlayerTest, OnceTheRunIsOverNeitherTheButtonNorSpaceTakesAPhoto) {
  player->end = true;
  VirtualController::Touch(1, TouchPhase::Began, OnButton());
  Step();
  VirtualController::Touch(1, TouchPhase::Ended, OnButton());
  VirtualController::Tap();
  Step(3);
  // The cooldown of a photo far outlasts these frames, so one check at the end catches a photo
  // from either input.
  EXPECT_FALSE(TookPhoto());
}

TEST_F(JoystickPlayerTest, NoTouchLeavesThePadUntouched) {
  VirtualController::Touch(1, TouchPhase::Began, OnPad());
  Step();
  EXPECT_TRUE(JoystickPlayer::move);
  VirtualController::Touch(1, TouchPhase::Ended, OnPad());
  // The flag is static and keeps its value until the controller clears it, which it must do once
  // no finger is left on the pad.
  Step(2);
  EXPECT_FALSE(JoystickPlayer::move);
}

}  // namespace
}  // namespace pr
