// The main menu as built, played by keys and gamepad only: through the booster panel to the
// match, into the settings and back in Russian, and Escape's way back from every panel.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "core/SavedKeys.h"
#include "meta/UIMainMenu.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/services/Advertising.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Drives the menu through the interface's focus: Key presses and lets two frames pass, Focused
// tells where that led, and the tests choose the next key from it. The starting money of 1000 is
// what the payment in the first test is reckoned from.
class MenuByKeys : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Paying writes the analytics line: into a directory of the test's own.
    UseOwnDataDir("menu-keys");
    Prefs::SetInt(keys::Money, 1000);
  }
  void Open() {
    engine->LoadSceneNow(engine->IndexOf("MainMenu"));
    Step(2);
  }
  // Empty when no button has the focus and also when the focus is not being shown, so a match
  // means the player can see it.
  std::string Focused() {
    Button* b = ui->focus().focused();
    return ui->focus().showing() && b ? b->gameObject().name : "";
  }
  // The parameter is written pr::Key because the method hides the enum's plain name. Key::Tab
  // still works inside the class, since a name before :: is looked up among types and namespaces
  // only.
  void Key(pr::Key key) {
    VirtualController::PressKey(key);
    Step(2);
  }
  // Relies on Find passing over inactive objects, so a panel that exists but is hidden counts as
  // not shown.
  bool Shown(const char* name) { return scene().Find(name) != nullptr; }
  /// Tab through the buttons to `name`; false when it never comes.
  bool TabTo(const std::string& name) {
    // At most 30 presses, and none when the focus is already there.
    for (int i = 0; i < 30 && Focused() != name; ++i) Key(Key::Tab);
    return Focused() == name;
  }
  UIMainMenu* Menu() { return scene().FindObjectOfType<UIMainMenu>(); }
};

TEST_F(MenuByKeys, PlayChoosesABoosterAndPaysWithoutTheMouse) {
  Open();
  EXPECT_EQ(Focused(), "Play") << "the focus shows on play from the start";
  Key(Key::Enter);
  EXPECT_TRUE(Shown("Selecter"));
  EXPECT_FALSE(Shown("MainPanel"));
  EXPECT_EQ(Focused(), "ClickToPlay");
  // Up from pay-and-play to the boosters, then left along them.
  Key(Key::Up);
  std::string first = Focused();
  EXPECT_TRUE(first == "PhotoBooster" || first == "CoatBooster") << first;
  while (Focused() != "SpeedBooster") {
    std::string before = Focused();
    Key(Key::Left);
    // Ends the test when a press leaves the focus where it was, which would otherwise loop
    // forever.
    ASSERT_NE(Focused(), before) << "stuck at " << before;
  }
  Key(Key::Enter);
  EXPECT_TRUE(UIMainMenu::speed);
  EXPECT_EQ(Menu()->moneyForRun, 600);
  VirtualController::PressPad(PadButton::B);
  Step(2);
  EXPECT_TRUE(Shown("MainPanel")) << "B goes back from the booster panel";
  EXPECT_FALSE(Shown("QuitQuestion")) << "and only back";
  // Enter opens the booster panel again straight after B, which works only if the focus is back on
  // play.
  Key(Key::Enter);
  Key(Key::Down);
  for (int i = 0; i < 5 && Focused() != "ClickToPlay"; ++i) Key(Key::Down);
  ASSERT_EQ(Focused(), "ClickToPlay");
  Key(Key::Enter);
  // 1000 less the 600 for the run with the speed booster: the choice outlived leaving the panel
  // and coming back.
  EXPECT_EQ(Prefs::GetInt(keys::Money), 400);
  StepSeconds(1);
  EXPECT_EQ(scene().name(), "FootballLvl");
}

TEST_F(MenuByKeys, SettingsSwitchTheMenuToRussianAndEscapeComesBack) {
  Open();
  Key(Key::Down);
  Key(Key::Left);
  Key(Key::Down);
  ASSERT_EQ(Focused(), "Setting") << "down from play, left, down";
  Key(Key::Enter);
  EXPECT_TRUE(Shown("SettingUI"));
  EXPECT_EQ(Focused(), "BackSetting");
  // Goes up from the back button until the English button has the focus, then right to the Russian
  // one, in six presses at most.
  for (int i = 0; i < 6 && Focused() != "LangRu"; ++i) Key(Focused() == "LangEn" ? Key::Right : Key::Up);
  ASSERT_EQ(Focused(), "LangRu");
  Key(Key::Enter);
  EXPECT_EQ(Prefs::GetString(keys::Settings_Lang), "ru");
  // Read while the settings are still open: the labels must change at once, without a reload.
  EXPECT_EQ(scene().Find("Vibration")->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "Выкл");
  EXPECT_EQ(scene().Find("SettingUI")->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "НАСТРОЙКИ");
  Key(Key::Escape);
  EXPECT_FALSE(Shown("SettingUI"));
  EXPECT_FALSE(Shown("QuitQuestion")) << "Escape closed the panel and asked nothing";
  EXPECT_EQ(scene().Find("Play")->transform().GetChild(0)->gameObject().GetComponent<Text>()->text, "ИГРАТЬ");
  Key(Key::Escape);
  EXPECT_TRUE(Shown("QuitQuestion")) << "from the menu itself Escape asks before quitting";
  // A second Escape answers the question with no: it closes and no quit is requested.
  Key(Key::Escape);
  EXPECT_FALSE(Shown("QuitQuestion"));
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(MenuByKeys, TheLeaderboardOpensFromTheMenuAndEscapeClosesOnlyIt) {
  Open();
  ASSERT_TRUE(TabTo("Leaderboard"));
  Key(Key::Enter);
  ASSERT_TRUE(Shown("LeaderboardPanel"));
  Key(Key::Escape);
  EXPECT_FALSE(Shown("LeaderboardPanel"));
  EXPECT_FALSE(Shown("QuitQuestion")) << "Escape closed the board and asked nothing";
}

TEST_F(MenuByKeys, TheSponsorReelCoversTheMenuAndItsKeys) {
  // Set before the menu opens, so that the coat booster plays the built-in reel.
  Advertising::SetService(nullptr);  // the desktop reel
  Open();
  Key(Key::Enter);
  ASSERT_TRUE(VirtualController::Click("CoatBooster"));
  Step(3);
  ASSERT_TRUE(Shown("SponsorReel"));
  Key(Key::Escape);
  EXPECT_FALSE(Shown("SponsorReel"));
  EXPECT_TRUE(Shown("Selecter")) << "Escape skipped the reel and did not also leave the panel";
  Step();
  // A reel skipped early earns nothing: the warning appears a frame later and the coat stays off.
  EXPECT_TRUE(Shown("WarningConnection"));
  EXPECT_FALSE(UIMainMenu::coat);
}

}  // namespace
}  // namespace pr::test
