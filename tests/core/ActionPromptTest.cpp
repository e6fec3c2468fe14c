/*
 * Checks that a prompt speaks of the input device used last and names the controls bound at that
 * moment. The first test drives a prompt through real frames with virtual key, pad and touch input
 * and reads the Text beside it. The second asks TextFor directly, so device and language come from
 * its table and no input is needed.
 */
#include "core/ActionPrompt.h"

#include "core/SavedKeys.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class PromptByDevice : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
  }
  // One base key yields three: "hudHeldKeys" for the keyboard, "hudHeldKeysPad" and
  // "hudHeldKeysTouch" for the others. The returned Text belongs to the loaded scene, so don't
  // keep it across another Load.
  Text& Build(const char* key) {
    Load([key](Scene& scene) {
      GameObject& o = scene.CreateObject("Prompt");
      o.AddComponent<Text>();
      auto& p = o.AddComponent<ActionPrompt>();
      p.keyboardKey = key;
      p.gamepadKey = std::string(key) + "Pad";
      p.pointerKey = std::string(key) + "Touch";
    });
    Step();
    return *scene().Find("Prompt")->GetComponent<Text>();
  }
};

TEST_F(PromptByDevice, ThePromptSwitchesTheFrameAnotherDeviceIsUsedAndFollowsTheBinding) {
  Prefs::SetString(keys::Settings_Lang, "en");
  Text& text = Build("hudHeldKeys");
  EXPECT_EQ(text.text, "Press Space again and again") << "the keyboard until anything is used";
  // B only makes the gamepad the current device. The prompt still says A, because it names the
  // button bound to the action and not the one pressed.
  VirtualController::PressPad(PadButton::B);
  Step();
  EXPECT_EQ(text.text, "Press A again and again");
  VirtualController::Touch(1, TouchPhase::Began, {100, 100});
  Step();
  EXPECT_EQ(text.text, "Tap the button on screen again and again");
  Input::Mapping().BindKey(InputAction::Tap, Key::J);
  Input::Mapping().BindPad(InputAction::Tap, PadButton::RightShoulder);
  // Q is not the newly bound key. Pressing it just brings the keyboard back as the current device,
  // and the prompt then shows J from the new binding.
  VirtualController::PressKey(Key::Q);
  Step();
  EXPECT_EQ(text.text, "Press J again and again");
  VirtualController::PressPad(PadButton::Y);
  Step();
  EXPECT_EQ(text.text, "Press RB again and again");
}

TEST_F(PromptByDevice, EveryPromptNamesItsControlsInBothLanguages) {
  struct Case {
    const char* lang;
    const char* key;
    InputDevice device;
    const char* want;
  } cases[] = {{"en", "pauseKeys", InputDevice::Keyboard, "Esc, P or Enter: resume     M: main menu"},
               {"en", "pauseKeys", InputDevice::Gamepad, "Start, Back or A: resume     Y: main menu"},
               {"en", "resKeys", InputDevice::Gamepad, "A or Start: continue   ·   Y: leaderboard   ·   X: replay"},
               {"ru", "hudHeldBallKeys", InputDevice::Keyboard, "Зажми Shift и отпусти"},
               {"ru", "hudHeldBallKeys", InputDevice::Gamepad, "Зажми B и отпусти"},
               {"ru", "resKeys", InputDevice::Pointer, "Дальше, рекорды или повтор забега"}};
  // One prompt serves all the rows; each row gives it new keys and reads the answer without
  // running a frame.
  Load([](Scene& scene) { scene.CreateObject("Prompt").AddComponent<ActionPrompt>(); });
  for (const Case& c : cases) {
    ActionPrompt& p = *scene().FindObjectOfType<ActionPrompt>();
    p.keyboardKey = c.key;
    p.gamepadKey = std::string(c.key) + "Pad";
    p.pointerKey = std::string(c.key) + "Touch";
    EXPECT_EQ(p.TextFor(c.device, c.lang), c.want) << c.key;
  }
}

}  // namespace
}  // namespace pr::test
