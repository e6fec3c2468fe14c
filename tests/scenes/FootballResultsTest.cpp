// The end of a run in the match scene: the results panel pays and reveals the run, each way of
// going on leaves for the main menu, and the leaderboard opens from it and closes again.
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "meta/RunLedger.h"
#include "meta/UIMainMenu.h"
#include "pitch/LeaderboardPanel.h"
#include "pitch/PrisonBar.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/services/GamesService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RowPager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyCount.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"

namespace pr {
namespace {

// Each test ends a real run by emptying the invader's health, then acts on the panel that follows.
// PrisonBar's flags, the menu's booster choices, the ledger and the saved values live outside the
// scene, so they carry over from one run to the next, and tests that depend on money or boosters
// set them before the run.
class FootballResultsTest : public test::GameSceneFixture {
 protected:
  /// Loads the match, ends the run at once and steps until every result line is revealed.
  void EndRunAndReveal(bool load = true) {
    // With load false the match already running is ended, which is how a run started by Play again
    // gets finished.
    if (load) engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
    // Some play before the end gives the run a length, which the daily time test needs to be above
    // zero.
    Step(30);
    EnemyCount* registry = scene().FindObjectOfType<EnemyCount>();
    ASSERT_NE(registry, nullptr);
    registry->health = -1;
    for (int i = 0; i < 300 && !PrisonBar::revealed; ++i) Step();
    // A failed assertion in a helper leaves the helper and not the test, so the caller goes on and
    // fails at its own checks.
    ASSERT_TRUE(PrisonBar::revealed);
  }
  GameObject* Results() { return scene().FindIncludingInactive(names::Results); }
  /// Money enough for the next run, speed and photo chosen and the coat of a rewarded run on.
  void BoostedRunWithMoney(int money) {
    Prefs::SetInt(keys::Money, money);
    // An empty ledger lets a test expect exactly one entry after it pays for one run.
    RunLedger::Clear();
    UIMainMenu::speed = UIMainMenu::photo = UIMainMenu::coat = true;
    UIMainMenu::energy = false;
  }
  // The coat is switched on above but has no share in this sum, and energy is off, so neither
  // changes the fee a replay must cost.
  static constexpr int kBoostedFee = UIMainMenu::kEntryFee + UIMainMenu::kSpeedPrice + UIMainMenu::kPhotoPrice;
};

TEST_F(FootballResultsTest, ThePanelShowsEveryLineThePayoutWrote) {
  EndRunAndReveal();
  ASSERT_NE(Results(), nullptr);
  EXPECT_TRUE(Results()->activeInHierarchy());
  auto* bar = scene().FindObjectOfType<PrisonBar>(true);
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < RunPayout::kLines; ++i) {
    Text* line = bar->score_logs[static_cast<std::size_t>(i)].get();
    ASSERT_NE(line, nullptr) << i;
    EXPECT_TRUE(line->gameObject().activeInHierarchy()) << i;
    EXPECT_EQ(line->text, PrisonBar::lastPayout.lines[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(Prefs::GetInt("LastScore"), PrisonBar::lastPayout.money_income);
  // The lookup includes inactive objects, so null means the object is gone and not merely hidden.
  EXPECT_EQ(scene().FindIncludingInactive(names::EnemyGenerator), nullptr) << "the spawner is gone";
  EXPECT_EQ(scene().FindIncludingInactive(names::Controls), nullptr) << "and the on-screen controls";
}

TEST_F(FootballResultsTest, ContinueEscapeEnterAndGamepadAEachLeaveForTheMainMenu) {
  // A new star would send the player to DreamRoom instead of MainMenu, as the first finished run
  // below shows.
  Prefs::SetInt(keys::Achievement(0), 3);  // these short runs, without a hat, earn no new star
  Prefs::SetInt(keys::CurItem, -1);
  struct Way {
    const char* name;
    std::function<void()> press;
  };
  // No money is set in this test. With enough for the fee, Enter and gamepad A start another run
  // instead, as the next test shows.
  const Way ways[] = {
      {"Continue button", [] { EXPECT_TRUE(VirtualController::Click(names::Continue)); }},
      {"Escape", [] { VirtualController::PressKey(Key::Escape); }},
      {"Enter", [] { VirtualController::PressKey(Key::Enter); }},
      {"gamepad A", [] { VirtualController::PressPad(PadButton::A); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // The previous way left the match, so each one needs a run of its own.
    EndRunAndReveal();
    way.press();
    Step(3);
    EXPECT_EQ(scene().name(), "MainMenu");
  }
}

TEST_F(FootballResultsTest, PlayAgainPaysTheFeeOnceAndStartsTheMatchWithTheSamePaidBoosters) {
  struct Way {
    const char* name;
    std::function<void()> press;
  };
  const Way ways[] = {
      {"Play again button", [] { EXPECT_TRUE(VirtualController::Click(names::PlayAgain)); }},
      {"Enter", [] { VirtualController::PressKey(Key::Enter); }},
      {"Space", [] { VirtualController::PressKey(Key::Space); }},
      {"gamepad A", [] { VirtualController::PressPad(PadButton::A); }},
      {"Enter and the button in one frame",
       [] {
         // Both requests arrive before the next step. If each were served, the money would drop by
         // two fees and the ledger would hold two runs.
         VirtualController::PressKey(Key::Enter);
         VirtualController::Click(names::PlayAgain);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Reset for each way: the one before has spent a fee, added a ledger entry and taken the coat
    // off.
    BoostedRunWithMoney(5000);
    EndRunAndReveal();
    // Read after the payout, so the run's own income is already in it and the fee is the one
    // difference left to check.
    const int afterPayout = Prefs::GetInt(keys::Money);
    ASSERT_GT(afterPayout, 5000 - 1);
    way.press();
    Step(3);
    EXPECT_EQ(scene().name(), "FootballLvl");
    // The scene has the same name before and after, so this flag is what tells a fresh run from
    // the old panel.
    EXPECT_FALSE(PrisonBar::paid) << "a new run, not the old results";
    EXPECT_EQ(Prefs::GetInt(keys::Money), afterPayout - kBoostedFee);
    EXPECT_TRUE(UIMainMenu::speed && UIMainMenu::photo && !UIMainMenu::energy);
    EXPECT_FALSE(UIMainMenu::coat) << "the coat comes only with the sponsor reel";
    ASSERT_EQ(RunLedger::runs.size(), 1u);
    EXPECT_EQ(RunLedger::runs.back().fee, kBoostedFee);
    EXPECT_TRUE(RunLedger::LastRunRetry());
  }
}

TEST_F(FootballResultsTest, PlayAgainThatCantBePaidIsDisabledWithTheReasonAndEnterContinues) {
  BoostedRunWithMoney(0);
  EndRunAndReveal();
  const int money = Prefs::GetInt(keys::Money);
  // The payout of so short a run must stay below the fee, or the button would rightly be enabled
  // and the rest would test nothing.
  ASSERT_LT(money, kBoostedFee);
  Transform* button = Results()->transform().Find("Buttons/PlayAgain");
  ASSERT_NE(button, nullptr);
  GameObject* again = &button->gameObject();
  EXPECT_FALSE(again->GetComponent<Button>()->interactable);
  Step();
  const std::string reason = again->transform().Find("Reason")->gameObject().GetComponent<Text>()->text;
  // Searches for the amount within the text, so the wording around it can change.
  EXPECT_NE(reason.find(std::to_string(kBoostedFee) + "$"), std::string::npos) << reason;
  VirtualController::Click(names::PlayAgain);
  Step(3);
  EXPECT_EQ(scene().name(), "FootballLvl");
  EXPECT_TRUE(Results()->activeInHierarchy()) << "nothing happened";
  EXPECT_EQ(Prefs::GetInt(keys::Money), money);
  // The same key that buys a run when there is money: with Play again disabled it goes on without
  // charging.
  VirtualController::PressKey(Key::Enter);
  Step(3);
  // The destination is left open, because a first finished run can lead to the gallery and not the
  // main menu.
  EXPECT_NE(scene().name(), "FootballLvl");
  EXPECT_EQ(Prefs::GetInt(keys::Money), money);
}

TEST_F(FootballResultsTest, EnterOnAFocusedButtonPressesThatButtonAndPaysNothing) {
  BoostedRunWithMoney(5000);
  EndRunAndReveal();
  const int money = Prefs::GetInt(keys::Money);
  VirtualController::PressKey(Key::Tab);  // the focus shows, on the Share button
  Step(2);
  // With the same money and no focus this key would pay for a new run. Here it belongs to the
  // focused button, so scene and money stay as they were.
  VirtualController::PressKey(Key::Enter);
  Step(3);
  EXPECT_EQ(scene().name(), "FootballLvl");
  EXPECT_TRUE(PrisonBar::paid) << "still the results";
  EXPECT_EQ(Prefs::GetInt(keys::Money), money);
}

TEST_F(FootballResultsTest, AtLargeTextTheRowsTakePagesEndingOnTheTotalAndEnterOnAPageButtonTurnsThem) {
  UiSystem& ui = UiSystem::For(*engine);
  // Set before the run ends, so the rows are already split into pages while they are being
  // revealed.
  ui.SetTextSize(2);
  EndRunAndReveal();
  auto* pager = scene().FindObjectOfType<RowPager>();
  ASSERT_NE(pager, nullptr);
  ASSERT_GT(pager->pages(), 1);
  auto shown = [&](const char* row) { return scene().FindIncludingInactive(row)->activeInHierarchy(); };
  EXPECT_TRUE(shown("Row7")) << "the reveal ended on the total";
  EXPECT_FALSE(shown("Row0"));
  Button* next = FindButton("NextPage");
  ASSERT_NE(next, nullptr);
  VirtualController::PressKey(Key::Tab);  // the focus shows
  Step(2);
  // Focused directly rather than by more Tab presses, so the order of the panel's buttons does not
  // matter.
  ui.focus().Focus(next);
  VirtualController::PressKey(Key::Enter);
  Step(2);
  EXPECT_EQ(scene().name(), "FootballLvl") << "still the results";
  // The reveal stopped on the last page, so turning forward wraps round to the first.
  EXPECT_EQ(pager->page(), 0);
  EXPECT_TRUE(shown("Row0"));
  EXPECT_FALSE(shown("Row7"));
  ui.SetTextSize(1);
  Step(2);
  EXPECT_EQ(pager->pages(), 1);
  for (const char* row : {"Row0", "Row7"}) EXPECT_TRUE(shown(row)) << row << ": all on one page again";
}

TEST_F(FootballResultsTest, TapsBeforeTheRowsAreAllShownNeverBuyTheNextRun) {
  BoostedRunWithMoney(5000);
  engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
  Step(30);
  scene().FindObjectOfType<EnemyCount>()->health = -1;
  // Stops at the payment, not at the end of the reveal as the helper does, because the time
  // between the two is what is tested.
  for (int i = 0; i < 300 && !PrisonBar::paid; ++i) Step();
  ASSERT_TRUE(PrisonBar::paid);
  Step(20);  // past the panel's lockout, the reveal still going
  // Were the reveal over, Space would be a valid way to buy the next run and the checks below
  // would fail for the wrong reason.
  ASSERT_FALSE(PrisonBar::revealed);
  const int money = Prefs::GetInt(keys::Money);
  VirtualController::PressKey(Key::Space);
  Step(3);
  EXPECT_TRUE(PrisonBar::paid) << "still the results";
  EXPECT_EQ(Prefs::GetInt(keys::Money), money);
}

TEST_F(FootballResultsTest, ARunPlayedAgainAddsItsDailyTimeToTheUncountedOne) {
  BoostedRunWithMoney(5000);
  EndRunAndReveal();
  const float first = Prefs::GetFloat(keys::DailyRunLast);
  ASSERT_GT(first, 0);
  VirtualController::PressKey(Key::Enter);
  Step(3);
  ASSERT_EQ(scene().name(), "FootballLvl");
  // Ends the run that Enter just started; loading the match again would throw it away.
  EndRunAndReveal(false);
  // Had the second run overwritten the time instead of adding to it, the value would be about the
  // same as the first and miss the half second margin.
  EXPECT_GT(Prefs::GetFloat(keys::DailyRunLast), first + 0.5f);
}

TEST_F(FootballResultsTest, TheFirstFinishedRunEarnsAStarAndLeavesForTheGallery) {
  EndRunAndReveal();
  EXPECT_EQ(Prefs::GetInt(keys::TotalRuns), 1);
  EXPECT_EQ(Prefs::GetInt(keys::Achievement(0)), 1);
  EXPECT_TRUE(PointCounter::new_achiv);
  // The button that leads to the main menu when no star was earned.
  EXPECT_TRUE(VirtualController::Click(names::Continue));
  Step(3);
  EXPECT_EQ(scene().name(), "DreamRoom");
}

TEST_F(FootballResultsTest, TheLeaderboardOpensFromTheResultsAndEscapeClosesItWithoutLeaving) {
  EndRunAndReveal();
  auto* board = scene().FindObjectOfType<LeaderboardPanel>(true);
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->open());
  ASSERT_TRUE(VirtualController::Click("Leaderboard"));
  Step(2);
  ASSERT_TRUE(board->open());
  ASSERT_FALSE(board->rows.empty());
  EXPECT_TRUE(board->rows[0].object->activeSelf()) << "this run's report is on it";
  EXPECT_EQ(board->rows[0].back->color, board->lastColor) << "marked as the last run";
  // On the bare panel Escape leaves for the main menu. With the board open it has to close that
  // first and go no further.
  VirtualController::PressKey(Key::Escape);
  Step(2);
  EXPECT_FALSE(board->open());
  EXPECT_EQ(scene().name(), "FootballLvl");
}

TEST_F(FootballResultsTest, AtLargeTextTheBoardTakesPagesAndEnterOnAPageButtonTurnsItInsteadOfClosing) {
  UiSystem& ui = UiSystem::For(*engine);
  ui.SetTextSize(2);
  EndRunAndReveal();
  // Ten runs better than this one, which goes below them.
  for (int i = 1; i <= 10; ++i) GamesService::Current().ReportScore(100000 + i, "best_run", [](bool) {});
  // Opened after the ten scores, 100001 to 100010, are reported. With this run that makes the
  // eleven rows that need more than one page.
  ASSERT_TRUE(VirtualController::Click("Leaderboard"));
  Step(4);
  auto* board = scene().FindObjectOfType<LeaderboardPanel>(true);
  ASSERT_TRUE(board->open());
  RowPager* pager = board->panel->GetComponentInChildren<RowPager>();
  ASSERT_NE(pager, nullptr);
  ASSERT_GT(pager->pages(), 1) << "eleven runs";
  // Enter at this point would close the board, so the test moves the focus to the page button
  // before pressing it.
  EXPECT_EQ(ui.focus().focused(), FindButton("Close")) << "the board's way out has the focus";
  EXPECT_TRUE(ui.focus().showing());
  ui.focus().Focus(FindButton("NextRuns"));
  VirtualController::PressKey(Key::Enter);
  Step(2);
  EXPECT_TRUE(board->open());
  EXPECT_EQ(pager->page(), 1);
  ui.focus().Focus(FindButton("Close"));
  VirtualController::PressKey(Key::Enter);
  Step(2);
  EXPECT_FALSE(board->open());
  EXPECT_EQ(scene().name(), "FootballLvl");
}

}  // namespace
}  // namespace pr
