/*
 * Checks the path from physical controls to game actions: the default key and button tables, the
 * shaping of movement keys and sticks into axes, and the player's own bindings. ControlMapping
 * holds those bindings along with the stick settings. A change is either applied or refused with a
 * status, and the whole mapping can be saved as text and loaded again, with defaults standing in
 * for text that makes no sense.
 */
#include "platform/input/ControlMapping.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

struct KeyCase {
  Key key;
  InputAction action;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, MapsEachKeyToItsAction) { EXPECT_EQ(ActionOfKey(GetParam().key), GetParam().action); }

// Several keys may share one action, as the arrows and letters do. Enter is listed to pin down
// that it has none.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping,
                         ::testing::Values(KeyCase{Key::Left, InputAction::MoveLeft}, KeyCase{Key::A, InputAction::MoveLeft},
                                           KeyCase{Key::Right, InputAction::MoveRight}, KeyCase{Key::D, InputAction::MoveRight},
                                           KeyCase{Key::Up, InputAction::MoveUp}, KeyCase{Key::W, InputAction::MoveUp},
                                           KeyCase{Key::Down, InputAction::MoveDown}, KeyCase{Key::S, InputAction::MoveDown},
                                           KeyCase{Key::Space, InputAction::Tap}, KeyCase{Key::LeftShift, InputAction::Hold},
                                           KeyCase{Key::RightShift, InputAction::Hold}, KeyCase{Key::Escape, InputAction::Back},
                                           KeyCase{Key::F11, InputAction::ToggleFullscreen},
                                           KeyCase{Key::Enter, InputAction::None}, KeyCase{Key::P, InputAction::Pause}));

struct PadCase {
  PadButton button;
  InputAction action;
};

class PadMapping : public ::testing::TestWithParam<PadCase> {};

TEST_P(PadMapping, MapsEachButtonToItsAction) { EXPECT_EQ(ActionOfPadButton(GetParam().button), GetParam().action); }

// Y has no default action, which is why the rebinding test below can give it to Hold without a
// clash.
INSTANTIATE_TEST_SUITE_P(Buttons, PadMapping,
                         ::testing::Values(PadCase{PadButton::A, InputAction::Tap}, PadCase{PadButton::B, InputAction::Hold},
                                           PadCase{PadButton::X, InputAction::Hold}, PadCase{PadButton::Start, InputAction::Back},
                                           PadCase{PadButton::Y, InputAction::None}, PadCase{PadButton::Back, InputAction::Pause},
                                           PadCase{PadButton::DpadLeft, InputAction::MoveLeft},
                                           PadCase{PadButton::DpadUp, InputAction::MoveUp}));

TEST(MoveAxes, KeepsDiagonalsInsideTheUnitCircleAndCancelsOpposites) {
  // Flags for left, right, up and down, with up as positive y.
  struct Case {
    bool l, r, u, d;
    Vec2 axes;
  } cases[] = {{false, false, false, false, {0, 0}},  {true, false, false, false, {-1, 0}},
               {false, true, false, false, {1, 0}},   {false, false, true, false, {0, 1}},
               {false, false, false, true, {0, -1}},  {true, true, false, false, {0, 0}},
               {false, true, true, false, {0.70710678f, 0.70710678f}}, {true, true, true, false, {0, 1}}};
  // Right and up together would be (1, 1), of length 1.41, so each axis is scaled to 0.7071.
  // Opposites cancel before that scaling: left, right and up give (0, 1) at full length.
  for (const Case& c : cases) {
    Vec2 axes = AxesFromMoves(c.l, c.r, c.u, c.d);
    EXPECT_NEAR(axes.x, c.axes.x, 1e-5f);
    EXPECT_NEAR(axes.y, c.axes.y, 1e-5f);
  }
}

TEST(StickDeadZone, IgnoresDriftAndStillReachesFullDeflection) {
  EXPECT_EQ(ApplyStickDeadZone({0.1f, -0.1f}), Vec2{});
  Vec2 full = ApplyStickDeadZone({0, 1});
  EXPECT_NEAR(full.y, 1.0f, 1e-5f);
  // The travel beyond the dead zone is stretched over the whole range, not just cut off at the
  // start: 0.59 comes out near 0.5, while 1 still gives 1.
  Vec2 half = ApplyStickDeadZone({0.59f, 0});
  EXPECT_NEAR(half.x, 0.5f, 1e-2f);
}

TEST(KeyNames, ReadBackInAnyCase) {
  // Walks the enum by number from 1 up to Count, so each value in between needs a name of its own
  // that reads back to the same key.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) EXPECT_EQ(KeyByName(KeyName(static_cast<Key>(k))), static_cast<Key>(k));
  EXPECT_EQ(KeyByName("escape"), Key::Escape);
  EXPECT_EQ(KeyByName("Jump"), Key::Unknown);
}


using Status = ControlMapping::Status;

TEST(Rebinding, ANewKeyOrButtonReplacesTheOldOnesAndAClashIsRefusedWithItsHolder) {
  ControlMapping m;
  // Binding replaces what the action had, so Space loses Tap here.
  EXPECT_EQ(m.BindKey(InputAction::Tap, Key::J).status, Status::Bound);
  EXPECT_EQ(m.OfKey(Key::J), InputAction::Tap);
  EXPECT_EQ(m.OfKey(Key::Space), InputAction::None) << "the old key is free again";
  EXPECT_EQ(m.BindPad(InputAction::Hold, PadButton::Y).status, Status::Bound);
  EXPECT_EQ(m.Pads(InputAction::Hold), std::vector<PadButton>{PadButton::Y});

  // The rows run in order on the mapping changed above, where Tap already sits on J. A holder is
  // named only when the key is Taken.
  struct Case {
    InputAction action;
    Key key;
    Status want;
    InputAction holder;
  } cases[] = {{InputAction::Hold, Key::J, Status::Taken, InputAction::Tap},
               {InputAction::Tap, Key::W, Status::Taken, InputAction::MoveUp},
               {InputAction::Back, Key::Enter, Status::Reserved, InputAction::None},
               {InputAction::Tap, Key::F, Status::Reserved, InputAction::None},
               {InputAction::Pause, Key::F11, Status::Reserved, InputAction::None},
               {InputAction::ToggleFullscreen, Key::K, Status::NotBindable, InputAction::None},
               {InputAction::Tap, Key::J, Status::Bound, InputAction::None}};
  // Enter is refused although no action uses it, because it is reserved. ToggleFullscreen is
  // refused for the action's sake, whatever the key. The last row gives Tap the key it already
  // has, which is no clash.
  for (const Case& c : cases) {
    ControlMapping::Result r = m.BindKey(c.action, c.key);
    EXPECT_EQ(r.status, c.want) << KeyName(c.key);
    EXPECT_EQ(r.holder, c.holder) << KeyName(c.key);
  }
  EXPECT_EQ(m.OfKey(Key::W), InputAction::MoveUp) << "a refused key stays where it was";
  // Start belongs to Back by default, and pad clashes name their holder just as key clashes do.
  EXPECT_EQ(m.BindPad(InputAction::Tap, PadButton::Start).holder, InputAction::Back);

  m.RestoreDefaults();
  EXPECT_TRUE(m.IsDefault());
  EXPECT_EQ(m.OfKey(Key::Space), InputAction::Tap);
}

TEST(Rebinding, SavedTextComesBackAndDamagedTextFallsBackToTheDefaults) {
  ControlMapping m;
  m.BindKey(InputAction::Pause, Key::Q);
  m.BindKey(InputAction::Tap, Key::P);  // P is free once Pause has moved to Q
  m.BindPad(InputAction::Tap, PadButton::RightShoulder);
  ControlMapping back;
  back.Load(m.Save());
  // Equal saved texts cover the whole mapping, keys and pad buttons alike.
  EXPECT_EQ(back.Save(), m.Save());
  EXPECT_EQ(back.OfKey(Key::P), InputAction::Tap);

  // In turn: a key that MoveUp holds, one key given to two actions, text with no binding in it,
  // and an empty binding beside the reserved Enter. In each case the default keys must still work.
  for (const char* damaged : {"Tap=W|A", "Tap=Space|A;Hold=Space|B", "nonsense", "Tap=|;Hold=Enter|Guide"}) {
    ControlMapping d;
    d.Load(damaged);
    EXPECT_EQ(d.OfKey(Key::Space), InputAction::Tap) << damaged;
    EXPECT_EQ(d.OfKey(Key::W), InputAction::MoveUp) << damaged;
    EXPECT_EQ(d.OfKey(Key::Enter), InputAction::None) << damaged;
  }
}

TEST(StickShape, DeadZoneAndSensitivityAreTheSettingsAndStayInRange) {
  ControlMapping m;
  m.SetDeadZone(0.4f);
  // 0.35 lies inside the dead zone of 0.4, so it counts as no movement.
  EXPECT_EQ(m.ShapeStick({0.35f, 0}), Vec2{});
  m.SetSensitivity(2);
  // (0.7 - 0.4) / (1 - 0.4) is 0.5, and sensitivity 2 makes it 1.
  EXPECT_NEAR(m.ShapeStick({0.7f, 0}).x, 1.0f, 1e-5f) << "0.5 of the way, doubled";
  // Full deflection doubled would be 2; the length is held to 1.
  EXPECT_NEAR(m.ShapeStick({0, 1}).Length(), 1.0f, 1e-5f);
  // Values out of range are clamped, not refused: 5 becomes 0.6 and -1 becomes 0.5.
  m.SetDeadZone(5);
  m.SetSensitivity(-1);
  EXPECT_EQ(m.deadZone(), 0.6f);
  EXPECT_EQ(m.sensitivity(), 0.5f);
}

}  // namespace
}  // namespace pr
