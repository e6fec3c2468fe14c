/*
 * Plays the built football level frame by frame through simulated input: goals kicked and run in,
 * a photo of a star footballer, a corner flag carried off. SetUp runs the intro out and stops the
 * spawner, then each test places the player, acts and steps the engine. Results are read from the
 * scene's objects and PointCounter's static tallies, and a goal must show alike on the board and
 * in the tally.
 */
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "pitch/Ball.h"
#include "pitch/FootballPLayer.h"
#include "pitch/GoalCelebration.h"
#include "pitch/ScoreTv.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Text3D.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "run/EnemyGenerator.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// The whole match with no stewards sent on: scoring as a player does it.
class FootballScoringTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    Load(scenes::BuildFootballLvl);
    Step();
    // The wait ends with the intro and is capped at 600 frames, so an intro that never finishes
    // cannot hang the run.
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();  // through the intro
    if (auto* spawner = scene().FindObjectOfType<EnemyGenerator>()) spawner->stop = true;
    player = scene().Find("Player")->GetComponent<Player>();
    board = scene().FindObjectOfType<ScoreTv>();
    Step();
  }
  void TearDown() override {
    // The controller is driven through static calls, so whatever a test left held is let go before
    // the next one starts.
    VirtualController::ReleaseAll();
    EngineFixture::TearDown();
  }
  void PutPlayer(Vec3 at) {
    player->transform().SetPosition(at);
    Step();
  }
  void GiveBall() {
    player->withball = true;
    player->ball->SetActive(true);
  }
  // The left goal's score is in scr1, the right goal's in scr2. Text that does not start with a
  // number makes stoi throw, which fails the test.
  int Shown(bool left) { return std::stoi((left ? board->scr1 : board->scr2)->text); }
  // Only the sign of x counts: for -1, a celebration at x = -50 gives 50 and matches. One at
  // exactly 0 never does.
  GoalCelebration* CelebrationBehind(float x) {
    for (GoalCelebration* c : scene().FindObjectsOfType<GoalCelebration>())
      if (c->transform().position().x * x > 0) return c;
    return nullptr;
  }

  Player* player = nullptr;
  ScoreTv* board = nullptr;
};

TEST_F(FootballScoringTest, AChargedKickAtTheRightGoalScoresOnTheBoardAndTheTallyAndSetsOffTheCelebration) {
  PutPlayer({38, 0, 0});
  GiveBall();
  const int before = Shown(false);
  VirtualController::SetJoystick({1, 0});
  player->actionButton->buttonPressed = true;  // the hold button, as the interface sets it
  // Fifteen frames of holding charge the kick; the release is acted on in the single step that
  // follows, with the stick still to the right.
  Step(15);
  player->actionButton->buttonPressed = false;
  Step();
  VirtualController::SetJoystick({0, 0});
  EXPECT_FALSE(player->withball);
  GameObject* kicked = scene().FindWithTag("ball");
  ASSERT_NE(kicked, nullptr);
  EXPECT_NE(kicked->GetComponent<Ball>()->player.get(), nullptr) << "a kicked ball knows the player";
  StepSeconds(3);
  EXPECT_EQ(PointCounter::goals, 1);
  EXPECT_EQ(Shown(false), before + 1);
  EXPECT_EQ(PointCounter::scr2, before + 1);
  EXPECT_FALSE(PointCounter::goalFromCenter);
  GoalCelebration* c = CelebrationBehind(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->celebrated, 1);
  EXPECT_EQ(CelebrationBehind(-1)->celebrated, 0);
}

// The player keeps running for 1.5 seconds and may score more than once, so the board is compared
// with the tally instead of a fixed number.
TEST_F(FootballScoringTest, RunningIntoTheLeftGoalWithTheBallScores) {
  PutPlayer({-46, 0, 1});
  GiveBall();
  const int before = Shown(true);
  VirtualController::SetJoystick({-1, 0});
  StepSeconds(1.5f);
  VirtualController::SetJoystick({0, 0});
  EXPECT_GE(PointCounter::goals, 1);
  EXPECT_EQ(Shown(true), before + PointCounter::goals);
}

TEST_F(FootballScoringTest, APhotoOfAStarFootballerStandingByPaysTheStarAndTakesItAway) {
  std::vector<FootballPLayer*> footballers = scene().FindObjectsOfType<FootballPLayer>();
  for (FootballPLayer* f : footballers) f->pic = true;  // the stars of the run set-up are paid already
  FootballPLayer* footballer = footballers[3];
  // The one footballer left unpaid, so exactly one star can be earned whoever else is in the
  // picture.
  footballer->pic = false;
  GameObject& star = scenes::HangStar(scene(), *footballer);
  // A Ref tests false once its object is destroyed, so it can still be asked after the star is
  // gone.
  Ref<GameObject> shown = &star;
  const Vec3 at = footballer->transform().position();
  PutPlayer(at + Vec3{0, 0, -2.5f});
  Step(2);
  VirtualController::Tap();
  StepSeconds(0.5f);
  EXPECT_TRUE(footballer->pic);
  EXPECT_EQ(PointCounter::stars, 1);
  EXPECT_FALSE(shown) << "the star is gone";
}

TEST_F(FootballScoringTest, RunningIntoACornerFlagPicksItUpAndShowsItInHisHand) {
  PutPlayer({49, 0, 31});
  VirtualController::SetJoystick({1, 1});
  StepSeconds(1);
  EXPECT_TRUE(player->withflag);
  EXPECT_TRUE(player->flag->activeInHierarchy());
  VirtualController::SetJoystick({0, 0});
  Step(2);
  EXPECT_FALSE(player->withflag) << "standing still drops it";
}

}  // namespace
}  // namespace pr
