/*
 * Steers an on-screen joystick by touch, keyboard and gamepad and checks two results: the axes it
 * reports and the place of its handle. The axes answer in the same frame as the input, while the
 * handle takes some time to return or to follow a stick. Screen y grows downwards but the vertical
 * axis is positive upwards, so the signs of the two differ throughout. SetUp turns the dead zone
 * off, and the one test that needs it sets it again.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace pr {
namespace {

class JoystickTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // A 200-unit pad at the centre; the handle may travel 0.6 × 100 = 60 pixels.
    Build([&](Transform& root) { pad = widgets::AddJoystick(root, "Pad", Anchor::Center, {}, 200).GetComponent<Joystick>(); });
    pad->deadZone = 0;
    Step();
  }
  Joystick* pad = nullptr;
  const Vec2 centre{640, 360};
};

TEST_F(JoystickTest, ReportsThePointersOffsetAsAxesWithUpPositive) {
  struct Case {
    // Offsets are divided by the 60 pixels of travel, so -30 gives -0.5, and 300 is held at 1. The
    // diagonal (60, 60) is about 84.9 long and is cut back to length 1, which leaves 0.7071 on
    // each axis.
    Vec2 offset, axes;
  } cases[] = {{{60, 0}, {1, 0}}, {{-30, 0}, {-0.5f, 0}}, {{0, -60}, {0, 1}}, {{0, 30}, {0, -0.5f}},
               {{300, 0}, {1, 0}}, {{60, 60}, {0.7071f, -0.7071f}}};
  Touch(1, TouchPhase::Began, centre);
  Step();
  for (const Case& c : cases) {
    Touch(1, TouchPhase::Moved, centre + c.offset);
    Step();
    EXPECT_NEAR(pad->Horizontal(), c.axes.x, 1e-3f) << c.offset.x << "," << c.offset.y;
    EXPECT_NEAR(pad->Vertical(), c.axes.y, 1e-3f) << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(JoystickTest, TheHandleFollowsThePointerAndSpringsBack) {
  Touch(1, TouchPhase::Began, centre + Vec2{60, 0});
  Step();
  EXPECT_TRUE(pad->isTouched());
  EXPECT_NEAR(pad->handle->anchoredPosition.x, 60, 1e-3f);
  Touch(1, TouchPhase::Ended, centre + Vec2{60, 0});
  Step();
  EXPECT_FALSE(pad->isTouched());
  EXPECT_EQ(pad->Axes(), Vec2{});
  EXPECT_GT(pad->handle->anchoredPosition.x, 1);  // still on its way back
  StepSeconds(0.5f);
  EXPECT_NEAR(pad->handle->anchoredPosition.x, 0, 0.1f);
}

TEST_F(JoystickTest, AFingerThatStartsOffThePadDoesNotSteer) {
  Touch(1, TouchPhase::Began, {10, 10});
  Step();
  // The finger slides onto the pad, but where it began decides, so the pad ignores it.
  Touch(1, TouchPhase::Moved, centre + Vec2{60, 0});
  Step();
  EXPECT_FALSE(pad->isTouched());
  EXPECT_EQ(pad->Axes(), Vec2{});
}

TEST_F(JoystickTest, KeysAndTheGamepadDriveItWhenNoFingerDoes) {
  VirtualController::KeyDown(Key::D);
  Step();
  EXPECT_NEAR(pad->Horizontal(), 1, 1e-5f);
  VirtualController::KeyUp(Key::D);
  VirtualController::SetJoystick({0, -0.5f});
  Step();
  EXPECT_NEAR(pad->Vertical(), -0.5f, 1e-5f);
  StepSeconds(0.5f);
  // Half of the 60 pixels of travel; down on the stick is positive y for the handle.
  EXPECT_NEAR(pad->handle->anchoredPosition.y, 30, 0.5f);  // shown below the centre
  // A finger takes over from the stick.
  Touch(1, TouchPhase::Began, centre + Vec2{-60, 0});
  Step();
  EXPECT_NEAR(pad->Horizontal(), -1, 1e-3f);
  EXPECT_NEAR(pad->Vertical(), 0, 1e-3f);
}

TEST_F(JoystickTest, ASmallDeflectionInsideTheDeadZoneReadsZero) {
  pad->deadZone = 0.1f;
  // 3 of 60 pixels is 0.05, below the dead zone of 0.1.
  Touch(1, TouchPhase::Began, centre + Vec2{3, 0});
  Step();
  EXPECT_EQ(pad->Axes(), Vec2{});
}

}  // namespace
}  // namespace pr
