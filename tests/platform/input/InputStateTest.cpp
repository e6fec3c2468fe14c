/*
 * Feeds InputState hand-built events one frame at a time and checks the key, touch, joystick and
 * last-device answers it gives. Each test fills the fixture's queue and calls Frame, which starts
 * a new frame and applies that queue. A change that would hide an earlier one of the same key or
 * finger waits for a later frame, so a Frame call with nothing newly queued can still deliver
 * something. State carries over between Frame calls within a test, so the order of steps matters.
 */
#include "platform/input/InputState.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

using Kind = InputEvent::Kind;

class InputStateTest : public ::testing::Test {
 protected:
  /// One frame reading the queued events.
  void Frame() {
    // BeginFrame has to come first, so that the pressed and released answers read afterwards
    // belong to this frame's events.
    state.BeginFrame();
    state.Apply(queue);
  }
  // Gives null once the finger has no touch in the list. The tests look the touch up again after
  // each Frame instead of keeping the pointer.
  const Touch* TouchOf(int id) const {
    for (const Touch& t : state.touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
  InputState state;
  std::deque<InputEvent> queue;
};

TEST_F(InputStateTest, AKeyPressedAndReleasedInOneFrameIsSeenPressedThenReleased) {
  queue = {InputEvent::KeyEvent(Key::Space, true), InputEvent::KeyEvent(Key::Space, false)};
  Frame();
  EXPECT_TRUE(state.KeyPressed(Key::Space));
  EXPECT_TRUE(state.KeyHeld(Key::Space));
  EXPECT_TRUE(state.ActionPressed(InputAction::Tap));
  // Nothing new is queued here: the release from the first batch arrives now, one frame after its
  // press.
  Frame();
  EXPECT_FALSE(state.KeyPressed(Key::Space));
  EXPECT_TRUE(state.KeyReleased(Key::Space));
  EXPECT_FALSE(state.KeyHeld(Key::Space));
  Frame();
  EXPECT_FALSE(state.KeyReleased(Key::Space));
}

TEST_F(InputStateTest, TwoQuickTapsCountTwice) {
  for (int i = 0; i < 2; ++i) {
    queue.push_back(InputEvent::KeyEvent(Key::Space, true));
    queue.push_back(InputEvent::KeyEvent(Key::Space, false));
  }
  int presses = 0;
  // Four key changes at one per frame need four frames. Six leave two to spare, which would also
  // expose a press counted for longer than one frame.
  for (int frame = 0; frame < 6; ++frame) {
    Frame();
    presses += state.KeyPressed(Key::Space);
  }
  EXPECT_EQ(presses, 2);
}

TEST_F(InputStateTest, TouchGoesThroughEveryPhase) {
  queue = {InputEvent::TouchEvent(Kind::TouchDown, 1, {10, 20})};
  Frame();
  ASSERT_NE(TouchOf(1), nullptr);
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
  // A frame without events for the finger turns Began into Stationary.
  Frame();
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Stationary);
  queue = {InputEvent::TouchEvent(Kind::TouchMove, 1, {15, 20})};
  Frame();
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Moved);
  // The delta is the step since the last position: 15 - 10 = 5 across and 20 - 20 = 0 down.
  EXPECT_EQ(TouchOf(1)->deltaPosition, (Vec2{5, 0}));
  queue = {InputEvent::TouchEvent(Kind::TouchUp, 1, {15, 20})};
  Frame();
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Ended);
  // An ended touch stays listed for the one frame that reports Ended and is gone in the next.
  Frame();
  EXPECT_EQ(TouchOf(1), nullptr);
}

TEST_F(InputStateTest, ATouchThatBeginsAndEndsInOneFrameIsSeenBeginning) {
  queue = {InputEvent::TouchEvent(Kind::TouchDown, 0, {5, 5}), InputEvent::TouchEvent(Kind::TouchUp, 0, {5, 5})};
  Frame();
  ASSERT_NE(TouchOf(0), nullptr);
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(TouchOf(0)->phase, TouchPhase::Ended);
}

TEST_F(InputStateTest, SeveralTouchesAtOnceKeepTheOrderTheyWentDownIn) {
  // Finger 2 goes down first, so a list sorted by id would give 1, 2 and fail.
  queue = {InputEvent::TouchEvent(Kind::TouchDown, 2, {1, 1}), InputEvent::TouchEvent(Kind::TouchDown, 1, {2, 2})};
  Frame();
  ASSERT_EQ(state.touches().size(), 2u);
  EXPECT_EQ(state.touches()[0].fingerId, 2);
  EXPECT_EQ(state.touches()[1].fingerId, 1);
}

TEST_F(InputStateTest, LosingFocusCancelsTouchesAndLetsGoOfKeys) {
  queue = {InputEvent::TouchEvent(Kind::TouchDown, 1, {1, 1}), InputEvent::KeyEvent(Key::LeftShift, true)};
  Frame();
  Frame();
  // No key-up or touch-up is queued: losing focus alone has to end both.
  queue = {InputEvent::Simple(Kind::FocusLost)};
  Frame();
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Cancelled);
  EXPECT_FALSE(state.ActionHeld(InputAction::Hold));
  EXPECT_TRUE(state.KeyReleased(Key::LeftShift));
}

TEST_F(InputStateTest, GamepadStickAndKeysMakeOneJoystick) {
  queue = {InputEvent::Stick(3, {0, 0.5f})};
  Frame();
  EXPECT_NEAR(state.JoystickAxes().y, ApplyStickDeadZone({0, 0.5f}).y, 1e-6f) << "through the dead zone";
  queue = {InputEvent::KeyEvent(Key::Right, true)};
  Frame();
  Vec2 axes = state.JoystickAxes();
  // A full x from the key plus any y left from the stick would be longer than 1, so the joined
  // vector has to be limited to the unit circle.
  EXPECT_LE(axes.Length(), 1.0f + 1e-6f);
  EXPECT_GT(axes.x, 0.5f);
  queue = {InputEvent::PadButtonEvent(3, PadButton::B, true)};
  Frame();
  EXPECT_TRUE(state.ActionHeld(InputAction::Hold));
  // The pad goes while B is down and its stick is pushed. Neither gets an event of its own, so the
  // removal must release the button and centre the stick.
  InputEvent gone = InputEvent::Simple(Kind::PadRemoved);
  gone.device = 3;
  queue = {gone, InputEvent::KeyEvent(Key::Right, false)};
  Frame();
  EXPECT_FALSE(state.ActionHeld(InputAction::Hold));
  EXPECT_EQ(state.JoystickAxes(), Vec2{});
}


TEST_F(InputStateTest, ThePromptFollowsTheDeviceUsedLastAndTheCurrentBinding) {
  EXPECT_EQ(state.lastDevice(), InputDevice::Keyboard);
  // The steps share one state, so each expectation depends on those before it. The pointer was
  // last at (12, 10): moving to (14, 11) is about 2 units and leaves Keyboard in place, while
  // going on to (90, 40) is about 81 and switches.
  struct Step {
    InputEvent event;
    InputDevice want;
  } steps[] = {{InputEvent::PadButtonEvent(3, PadButton::A, true), InputDevice::Gamepad},
               {InputEvent::KeyEvent(Key::W, true), InputDevice::Keyboard},
               {InputEvent::Stick(3, {0, 0.2f}), InputDevice::Keyboard},  // drift is no switch
               {InputEvent::Stick(3, {0, 0.9f}), InputDevice::Gamepad},
               {InputEvent::TouchEvent(Kind::TouchDown, 5, {10, 10}), InputDevice::Pointer},
               {InputEvent::Simple(Kind::MouseMove, {12, 10}), InputDevice::Pointer},
               {InputEvent::KeyEvent(Key::Space, true), InputDevice::Keyboard},
               {InputEvent::Simple(Kind::MouseMove, {14, 11}), InputDevice::Keyboard},  // a nudge
               {InputEvent::Simple(Kind::MouseMove, {90, 40}), InputDevice::Pointer}};
  for (const Step& s : steps) {
    queue = {s.event};
    Frame();
    EXPECT_EQ(state.lastDevice(), s.want) << static_cast<int>(s.event.kind);
  }
  state.mapping().BindKey(InputAction::Tap, Key::J);
  queue = {InputEvent::KeyEvent(Key::J, true)};
  Frame();
  EXPECT_TRUE(state.ActionPressed(InputAction::Tap));
  EXPECT_EQ(state.firstKeyPressed(), Key::J);
  queue = {InputEvent::KeyEvent(Key::Space, true)};
  Frame();
  EXPECT_FALSE(state.ActionPressed(InputAction::Tap)) << "the old key no longer taps";
}

}  // namespace
}  // namespace pr
