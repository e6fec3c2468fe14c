// What the match's controls and prompts tell a player: the tap button's face and the escape
// prompt follow what a tap does now, the photo cooldown is labelled while it runs, and the
// controls leave with the run.
#include <gtest/gtest.h>

#include "core/Diction.h"
#include "core/SceneNames.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/TapButtonFace.h"
#include "run/EnemyCount.h"
#include "run/EnemyMove.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// Loads the real match and plays it past the intro, so each test starts with the controls up, a
// player to set state on and the registry of the stewards holding him.
class MatchControls : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    Load(scenes::BuildFootballLvl);
    Step();
    // Stops at the first step after the intro, or after 600 steps at most, so an intro that never
    // ended would show up as failed checks and not as a hang.
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();  // the intro hides the controls
    player = scene().Find(names::Player)->GetComponent<Player>();
    registry = scene().FindObjectOfType<EnemyCount>();
  }
  // Counts the parents too: an object that is switched on under a hidden parent is not shown. A
  // name that is not in the scene also gives false, so a check for absence says nothing about
  // whether the object exists.
  bool Shown(const char* name) {
    GameObject* o = scene().FindIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  std::string Caption() { return scene().FindIncludingInactive("Caption")->GetComponent<Text>()->text; }

  Player* player = nullptr;
  EnemyCount* registry = nullptr;
};

TEST_F(MatchControls, TheTapButtonAndThePromptSayWhatATapDoesNow) {
  struct Case {
    const char* what;
    bool held, withball;
    const char* icon;
    const char* caption;
    bool tapPrompt, ballPrompt;
  };
  // The ball outranks the hold: held without it a tap breaks free, held with it the same tap
  // kicks. Each row says in full what should show, including what should not.
  for (const Case c : {Case{"free", false, false, "PhotoIcon", "tapPhoto", false, false},
                       Case{"held", true, false, "BreakFreeIcon", "tapBreakFree", true, false},
                       Case{"held with the ball", true, true, "KickIcon", "tapKick", false, true},
                       Case{"free with the ball", false, true, "KickIcon", "tapKick", false, false}}) {
    // Clears the holder left by the row before, so the rows do not depend on their order.
    registry->RemoveAll();
    if (c.held) registry->EnemyAdd(*scene().FindObjectsOfType<EnemyMove>(true).at(0));
    player->withball = c.withball;
    Step(2);
    // The test never sets free itself; it must follow from the registry within the two steps. If
    // it did not, the checks below would be judging the wrong state, hence the assert.
    ASSERT_EQ(player->free, !c.held) << c.what;
    // Checks all three icons, so a second one left on beside the right one fails as well.
    for (const char* icon : {"PhotoIcon", "BreakFreeIcon", "KickIcon"})
      EXPECT_EQ(Shown(icon), std::string(icon) == c.icon) << c.what << ": " << icon;
    EXPECT_EQ(Caption(), Diction::TextIn("en", c.caption)) << c.what;
    EXPECT_EQ(Shown("EscapePrompt"), c.tapPrompt) << c.what << ": taps count only held without the ball";
    EXPECT_EQ(Shown("BallPrompt"), c.ballPrompt) << c.what;
  }
}

TEST_F(MatchControls, ThePhotoCooldownIsLabelledWhileItRunsAndTheKickChargeAlways) {
  EXPECT_FALSE(Shown("PhotoCooldown"));
  // Sets the timer directly instead of taking a photo; the label has to follow the timer alone, on
  // within a step at 5 and off within a step at 0.
  player->photoTimer = 5;
  Step();
  EXPECT_TRUE(Shown("PhotoCooldown"));
  player->photoTimer = 0;
  Step();
  EXPECT_FALSE(Shown("PhotoCooldown"));
  // Looks among inactive objects as well, since only the label's wording is checked here, not
  // whether it is on screen.
  GameObject* kick = scene().FindIncludingInactive("KickPower");
  ASSERT_NE(kick, nullptr);
  const Text* label = kick->GetComponentInChildren<Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, Diction::TextIn("en", "kickPower"));
}

TEST_F(MatchControls, TheControlsAndPromptsLeaveWithTheRun) {
  registry->EnemyAdd(*scene().FindObjectsOfType<EnemyMove>(true).at(0));
  Step(2);
  // Both must be up first, or their absence after the end would prove nothing.
  ASSERT_TRUE(Shown("EscapePrompt"));
  ASSERT_TRUE(Shown(names::Controls));
  // Health below zero ends the run without needing a steward to do the damage.
  registry->health = -1;
  Step(3);
  ASSERT_TRUE(registry->end);
  EXPECT_TRUE(registry->held()) << "stewards stay on him for the results";
  EXPECT_FALSE(Shown(names::Controls));
  EXPECT_FALSE(Shown("TapButton"));
  EXPECT_FALSE(Shown("Joystick"));
  EXPECT_FALSE(Shown("EscapePrompt"));
  EXPECT_FALSE(Shown(names::Results)) << "the results come after the end view's pause";
  StepSeconds(2.1f);
  EXPECT_TRUE(Shown(names::Results));
}

}  // namespace
}  // namespace pr
