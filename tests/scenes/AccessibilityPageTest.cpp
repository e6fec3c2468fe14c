// The settings' accessibility page as built: a row waits for its new key or button, takes it,
// saves it, names a clash and refuses it, and the keys the page waits for never move the focus.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/SavedKeys.h"
#include "meta/AccessSettings.h"
#include "meta/AccessibilityPage.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Drives the built accessibility page with virtual clicks and presses, then checks three places:
// the live control mapping, the saved preferences and the texts on the page. SetUp walks from the
// main menu through the settings to the page, so the tests start with it open. Choose and Press
// work as a pair: the first puts a row into waiting, the second supplies its answer. Input is
// followed by two frames before anything is read.
class AccessPage : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<NullRenderer>(PixelSize{1280, 720}));
    engine->AddSystem(std::make_unique<InputSystem>());
    engine->SetBuildList(scenes::BuildList());
    // The tests compare English sentences and key names, so the language is fixed before the menu
    // is loaded.
    Prefs::SetString(keys::Settings_Lang, "en");
    Prefs::SetInt(keys::first, 1);
    engine->LoadSceneNow(engine->IndexOf("MainMenu"));
    Step(2);
    ASSERT_TRUE(VirtualController::Click("Setting"));
    Step(2);
    ASSERT_TRUE(VirtualController::Click("Accessibility"));
    Step(2);
    page = scene().FindObjectOfType<AccessibilityPage>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use the pointer
    // without checking it.
    ASSERT_NE(page, nullptr);
  }
  void Choose(const char* row) {
    ASSERT_TRUE(VirtualController::Click(row)) << row;
    Step(2);
    // A failed assertion here leaves only this helper, not the calling test; the row's name in the
    // message tells which call it was.
    ASSERT_TRUE(page->waiting()) << row;
  }
  void Press(pr::Key key) {
    VirtualController::PressKey(key);
    Step(2);
  }
  std::string Status() { return page->status->text; }
  AccessibilityPage* page = nullptr;
};

TEST_F(AccessPage, ARowTakesTheNewKeySavesItAndRefusesOneThatIsTaken) {
  Choose("Key4");  // Tap
  Press(Key::J);
  EXPECT_FALSE(page->waiting());
  EXPECT_EQ(Input::Mapping().OfKey(Key::J), InputAction::Tap);
  // The new key replaces the old one: Space must no longer trigger anything.
  EXPECT_EQ(Input::Mapping().OfKey(Key::Space), InputAction::None);
  // The closing bar belongs to the match, so a longer key name beginning with J, or a second key
  // after it, would not pass.
  EXPECT_NE(Prefs::GetString(keys::Bindings).find("Tap=J|"), std::string::npos);
  EXPECT_EQ(scene().Find("Key4")->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "J");

  Choose("Key5");  // Hold
  // This clash relies on the step above, which gave J to Tap.
  Press(Key::J);
  EXPECT_EQ(Status(), "J is already used for: Tap");
  EXPECT_EQ(Input::Mapping().OfKey(Key::LeftShift), InputAction::Hold) << "refused: Hold keeps its keys";

  Choose("Key4");
  Press(Key::Escape);
  EXPECT_EQ(Status(), "Esc is already used for: Back");
  EXPECT_NE(scene().Find("AccessUI"), nullptr) << "the awaited Escape does not close the page";

  Choose("Pad6");  // Back, on the gamepad: the d-pad is a key to bind, not a focus move
  VirtualController::PressPad(PadButton::DpadUp);
  Step(2);
  EXPECT_EQ(Status(), "D-pad Up is already used for: Run forward");
  Choose("Pad6");
  VirtualController::PressPad(PadButton::Y);
  Step(2);
  EXPECT_EQ(Input::Mapping().OfPad(PadButton::Y), InputAction::Back);

  ASSERT_TRUE(VirtualController::Click("RestoreDefaults"));
  Step(2);
  EXPECT_TRUE(Input::Mapping().IsDefault());
  // A second mapping is filled from the saved string alone, which shows that the restore reached
  // the preferences and not just the live mapping.
  ControlMapping saved;
  saved.Load(Prefs::GetString(keys::Bindings));
  EXPECT_TRUE(saved.IsDefault());
}

TEST_F(AccessPage, TheAssistsAndTheStickAreSavedAndOnlyOfferedValuesAreKept) {
  // The speed starts at 100, goes down in tens and wraps after 70. Ending on 100 matters: the
  // assists listed below must be "hold8" alone.
  for (int percent : {90, 80, 70, 100}) {
    ASSERT_TRUE(VirtualController::Click("GameSpeed"));
    Step(2);
    EXPECT_EQ(AccessSettings::GameSpeed(), percent);
  }
  ASSERT_TRUE(VirtualController::Click("HoldToBreakFree"));
  Step(2);
  EXPECT_TRUE(AccessSettings::HoldToBreakFree());
  ASSERT_TRUE(VirtualController::Click("TapRate"));
  Step(2);
  EXPECT_EQ(AccessSettings::HoldTapRate(), 8);
  EXPECT_EQ(AccessSettings::AssistsOn(), "hold8");
  // Twenty clicks are more than the range has steps, so the last ones push against the upper
  // limit.
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(VirtualController::Click("DeadZoneUp"));
    Step(2);
  }
  EXPECT_FLOAT_EQ(Prefs::GetFloat(keys::StickDeadZone), 0.6f) << "clamped";
  ASSERT_TRUE(VirtualController::Click("SensitivityDown"));
  Step(2);
  EXPECT_FLOAT_EQ(Input::Mapping().sensitivity(), 0.75f);
  // The next launch reads them back.
  Input::Mapping().RestoreDefaults();
  // Only the live mapping was reset above, so the values checked next can come from nowhere but
  // the preferences.
  AccessSettings::ApplyControls();
  EXPECT_FLOAT_EQ(Input::Mapping().deadZone(), 0.6f);
  EXPECT_FLOAT_EQ(Input::Mapping().sensitivity(), 0.75f);
}

TEST_F(AccessPage, TheTextSizeIsSavedAndShowsAtOnceAndOnTheNextLaunch) {
  UiSystem& ui = UiSystem::For(*engine);
  auto* title = scene().Find("AccessUI")->transform().GetChild(0)->gameObject().GetComponent<Text>();
  ASSERT_NE(title, nullptr);
  // Measured before the first click, as the base for the growth check after the loop.
  const float normal = title->DrawnPixelHeight(*title->GetComponent<RectTransform>());
  for (int percent : {125, 150, 200}) {
    ASSERT_TRUE(VirtualController::Click("TextSize"));
    Step(2);
    EXPECT_EQ(Prefs::GetInt(keys::TextSize), percent);
    // The preference holds a whole percentage and the UI a factor: 125 is saved, 1.25 is applied.
    EXPECT_FLOAT_EQ(ui.textSize(), static_cast<float>(percent) / 100.0f);
    EXPECT_EQ(page->textSize->text, std::to_string(percent) + " %");
  }
  EXPECT_GT(title->DrawnPixelHeight(*title->GetComponent<RectTransform>()), normal * 1.2f) << "the page's own title grew";
  // The next launch shows it again; a size never offered reads as normal.
  ui.SetTextSize(1);
  AccessSettings::ApplyTextSize();
  // The loop ended on 200, so the saved size gives a factor of 2.
  EXPECT_FLOAT_EQ(ui.textSize(), 2.0f);
  Prefs::SetInt(keys::TextSize, 175);
  AccessSettings::ApplyTextSize();
  EXPECT_FLOAT_EQ(ui.textSize(), 1.0f);
  ASSERT_TRUE(VirtualController::Click("TextSize"));
  Step(2);
  // The unknown 175 counts as 100, so the next step is 125 and not 200.
  EXPECT_EQ(AccessSettings::TextSize(), 125) << "and steps on from there";
}

TEST_F(AccessPage, CalmerEffectsFollowTheDesktopUntilChosenAndThePaletteIsSaved) {
  setenv("PITCHRUN_REDUCED_MOTION", "1", 1);
  EXPECT_TRUE(AccessSettings::CalmEffects()) << "the desktop asks for reduced motion";
  ASSERT_TRUE(VirtualController::Click("CalmEffects"));
  Step(2);
  EXPECT_FALSE(AccessSettings::CalmEffects()) << "the player's choice wins over the desktop's";
  // The default of -1 tells a saved 0 from no saved choice at all.
  EXPECT_EQ(Prefs::GetInt(keys::CalmEffects, -1), 0);
  // The environment belongs to the whole process and would reach later tests. With it gone, the
  // calm effects expected below must come from the saved choice.
  unsetenv("PITCHRUN_REDUCED_MOTION");
  ASSERT_TRUE(VirtualController::Click("CalmEffects"));
  Step(2);
  ASSERT_TRUE(VirtualController::Click("ColourSafe"));
  Step(2);
  EXPECT_TRUE(AccessSettings::CalmEffects());
  EXPECT_TRUE(AccessSettings::ColourSafePalette());
  EXPECT_EQ(AccessSettings::AssistsOn(), "calm,palette");
}

}  // namespace
}  // namespace pr::test
