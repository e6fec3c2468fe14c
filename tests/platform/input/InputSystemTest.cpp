/*
 * Runs InputSystem inside an Engine and reads the outcome through the static Input calls. Events
 * come either from a timed script parsed from text or from VirtualController calls made by the
 * test, and they show up in Input once a Step has run a frame. Pressed answers last a single
 * frame, so the tests step to exact times before they look.
 */
#include "platform/input/InputSystem.h"

#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualController.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class InputSystemTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto made = std::make_unique<InputSystem>();
    // Taken before the move, which leaves `made` empty.
    input = made.get();
    engine->AddSystem(std::move(made));
    Load([](Scene&) {});
  }
  // On a parse error the assertion leaves only this helper: no script is set, but the calling test
  // runs on.
  void Script(const char* text) {
    InputScriptParse parsed = ParseInputScript(text, "t.input");
    ASSERT_EQ(parsed.error, "");
    input->SetScript(parsed.script);
  }
  /// Steps until the frame whose unscaled time reaches `seconds`.
  void StepTo(double seconds) {
    while (Time::UnscaledNow() < seconds - 1e-6) Step();
  }
  // Owned by the engine, so it dangles as soon as a test resets the engine.
  InputSystem* input = nullptr;
};

TEST_F(InputSystemTest, ScriptEventsArriveInTheFrameTheirTimeComes) {
  Script("0.5 joystick 0.0 1.0\n1.0 tap\n1.5 hold down\n2.0 hold up\n2.5 key Escape\n");
  // One frame of 1/30 s short of the joystick line, so the next Step is the first to reach it.
  StepTo(0.5 - 1.0 / 30);
  EXPECT_EQ(Input::JoystickAxes(), Vec2{});
  Step();
  EXPECT_EQ(Input::JoystickAxes(), (Vec2{0, 1}));
  StepTo(1.0);
  EXPECT_TRUE(Input::TapPressed());
  EXPECT_EQ(Input::JoystickAxes(), (Vec2{0, 1}));  // held until changed
  Step();
  EXPECT_FALSE(Input::TapPressed());
  StepTo(1.5);
  EXPECT_TRUE(Input::HoldPressed());
  // No script line falls between 1.5 and 1.9: the hold lasts until its own "up" line.
  StepTo(1.9);
  EXPECT_TRUE(Input::HoldHeld());
  StepTo(2.0);
  EXPECT_FALSE(Input::HoldHeld());
  StepTo(2.5);
  EXPECT_TRUE(Input::BackPressed());
}

TEST_F(InputSystemTest, ScriptedTouchesReportPhasesAndPositions) {
  Script("0.1 touch 1 began 640 360\n0.2 touch 1 moved 700 360\n0.3 touch 1 ended 700 360\n");
  StepTo(0.1);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 360}));
  // The script says nothing about the finger in this frame, so it reports Stationary.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  StepTo(0.2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  StepTo(0.3);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, ClickPressesAndReleasesTheMouseOnTheNamedButton) {
  // The locator turns a button's name into a screen point. Where it finds none, Click returns
  // false.
  input->SetButtonLocator([](std::string_view name) -> std::optional<Vec2> {
    if (name == "Play") return Vec2{100, 50};
    return std::nullopt;
  });
  EXPECT_FALSE(VirtualController::Click("Nothing"));
  ASSERT_TRUE(VirtualController::Click("Play"));
  Step();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, kMouseTouchId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::MousePosition(), (Vec2{100, 50}));
  EXPECT_TRUE(Input::MouseButtonPressed());
  // One Click makes both halves: the press shows in the first frame and the release in the second,
  // as a touch under the mouse's own id.
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputSystemTest, PadEventsOfTheScriptUseTheGamepadMapping) {
  // A and Start have no "down" and are read as presses in the frame of their time; X stays down.
  // Each is checked through the action it maps to, and A also as a raw pad button.
  Script("0.1 pad A\n0.2 pad X down\n0.3 pad Start\n");
  StepTo(0.1);
  EXPECT_TRUE(Input::TapPressed());
  EXPECT_TRUE(Input::PadPressed(PadButton::A));
  StepTo(0.2);
  EXPECT_TRUE(Input::HoldHeld());
  StepTo(0.3);
  EXPECT_TRUE(Input::BackPressed());
}

TEST_F(InputSystemTest, F11TogglesFullscreenOncePerPress) {
  int toggles = 0;
  input->SetWindowHooks({nullptr, [&toggles] { ++toggles; }});
  // Held for five frames, the key must toggle once and not once a frame.
  VirtualController::KeyDown(Key::F11);
  Step(5);
  VirtualController::KeyUp(Key::F11);
  // No Step runs between the release and this new press, so both reach the system together and the
  // press must still count, making 2.
  VirtualController::PressKey(Key::F11);
  Step(5);
  EXPECT_EQ(toggles, 2);
}

TEST_F(InputSystemTest, ReleaseAllLetsGoOfHeldKeysAndCentresTheStick) {
  VirtualController::HoldDown();
  VirtualController::SetJoystick({1, 0});
  // The hold now has two sources, HoldDown and pad X. HoldHeld turns false only if ReleaseAll lets
  // go of both.
  VirtualController::PadDown(PadButton::X);
  Step();
  EXPECT_TRUE(Input::HoldHeld());
  VirtualController::ReleaseAll();
  Step();
  EXPECT_FALSE(Input::HoldHeld());
  EXPECT_EQ(Input::JoystickAxes(), Vec2{});
}

TEST_F(InputSystemTest, ReadsNothingWithoutAnInputSystem) {
  // Destroys the old engine before the new one is built; assigning directly would have both alive
  // for a moment. The new engine gets no InputSystem.
  engine.reset();
  engine = std::make_unique<Engine>();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_FALSE(Input::TapPressed());
  VirtualController::Tap();  // no system: nothing to do, nothing breaks
}

}  // namespace
}  // namespace pr
