// Scoring in the match, drawn in each language: a goal with its celebration, a star footballer's
// photo, the flag in the invader's hand, the scoreboard, two commentary lines at once. Needs a
// display (scripts/with-display); skips without OpenGL. With PITCHRUN_SHOT_DIR set, each frame is
// also written there (goal-en.png …), to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>

#include "core/Diction.h"
#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "pitch/Comment.h"
#include "pitch/CommentSystem.h"
#include "pitch/FootballPLayer.h"
#include "pitch/GoalCelebration.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/ActionButton.h"
#include "player/Player.h"
#include "run/EnemyGenerator.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

// Runs every test once per language, with the language code as the parameter. SetUp plays the
// intro out and stops the spawner, so the tests start with a steerable player and no new stewards.
class FootballScoringGl : public test::EngineFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 1280, 720, why);
    // Skipping returns from SetUp here, so player stays null. The test body does not run, but
    // TearDown does, and it must not rely on anything set further down.
    if (!renderer) GTEST_SKIP() << why;
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    renderer->DrawOnDemand(true);  // the frames the test reads are drawn; the ones played through are not
    // Saved before the scene is built, so text looked up during loading is already in this
    // language.
    Prefs::SetString(keys::Settings_Lang, GetParam());
    Load(scenes::BuildFootballLvl);
    Step();
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();  // the intro
    // Comes after the intro, whose end clears the stop flag.
    if (auto* spawner = scene().FindObjectOfType<EnemyGenerator>()) spawner->stop = true;
    player = scene().Find("Player")->GetComponent<Player>();
    // The welcome line would otherwise count among the comments that the scoreboard test expects
    // to be exactly two.
    StepSeconds(2);  // past the welcome line
  }
  void TearDown() override {
    // The stick is static and the flag test ends with it pushed, so it is released here for
    // whichever test comes next.
    VirtualController::ReleaseAll();
    EngineFixture::TearDown();
  }

  void Keep(const char* what) {
    // Captured even when no directory is set, so a frame that cannot be read back fails on every
    // run.
    auto screen = renderer->CaptureScreen();
    ASSERT_TRUE(screen);
    const char* dir = std::getenv("PITCHRUN_SHOT_DIR");
    if (!dir) return;
    auto png = EncodePng(*screen);
    // The language in the name keeps the two runs of a test from overwriting each other's picture,
    // as in goal-en.png and goal-ru.png.
    const std::string name = std::string(what) + "-" + GetParam() + ".png";
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  void PutPlayer(Vec3 at) {
    player->transform().SetPosition(at);
    StepSeconds(1.5f);  // the camera catches up
  }
  std::vector<std::string> CommentsShown() {
    std::vector<std::string> texts;
    for (Comment* c : scene().FindObjectsOfType<Comment>()) texts.push_back(c->GetComponent<Text>()->text);
    return texts;
  }

  GlRenderer* renderer = nullptr;
  Player* player = nullptr;
};

TEST_P(FootballScoringGl, AGoalIsCelebratedBehindTheGoalAndCalledByTheCommentary) {
  PutPlayer({36, 0, -2});
  // Hands him the ball directly, flag and visible object together, instead of having him run to
  // it.
  player->withball = true;
  player->ball->SetActive(true);
  VirtualController::SetJoystick({1, 0.05f});
  // The button is held for 20 steps with the stick towards the goal, and the ball goes off when it
  // is released.
  player->actionButton->buttonPressed = true;
  Step(20);
  player->actionButton->buttonPressed = false;
  Step();
  VirtualController::SetJoystick({0, 0});
  for (int i = 0; i < 90 && PointCounter::goals == 0; ++i) Step();
  ASSERT_EQ(PointCounter::goals, 1);
  StepSeconds(0.6f);
  Keep("goal");
  GoalCelebration* behind = nullptr;
  for (GoalCelebration* c : scene().FindObjectsOfType<GoalCelebration>())
    if (c->celebrated) behind = c;
  // The celebration that went off is picked by its flag, so the test does not depend on which goal
  // the ball entered.
  ASSERT_NE(behind, nullptr);
  EXPECT_GT(behind->fireworks->particleCount(), 0);
  const std::vector<std::string> shown = CommentsShown();
  // Looked up through the same dictionary as the game's text, so one check serves both languages.
  EXPECT_NE(std::find(shown.begin(), shown.end(), Diction::Lookup("goal")), shown.end());
}

TEST_P(FootballScoringGl, AStarFootballerIsPhotographedAndHisStarSparklesAway) {
  std::vector<FootballPLayer*> footballers = scene().FindObjectsOfType<FootballPLayer>();
  FootballPLayer* f = footballers[7];
  // This footballer may have no star of his own, so one is hung on him to make the photo count
  // whatever the scene dealt out.
  if (!f->star) scenes::HangStar(scene(), *f);
  PutPlayer(f->transform().position() + Vec3{-0.5f, 0, -2.5f});
  StepSeconds(0.5f);
  const int before = PointCounter::stars;
  VirtualController::Tap();
  StepSeconds(0.2f);
  Keep("photo");
  EXPECT_GT(PointCounter::stars, before);
  EXPECT_FALSE(f->myStar);
}

TEST_P(FootballScoringGl, TheInvaderRunsWithTheCornerFlagHeldHigh) {
  PutPlayer({-49, 0, -31});
  VirtualController::SetJoystick({-1, -1});
  StepSeconds(0.6f);
  ASSERT_TRUE(player->withflag);
  // Turns back towards the pitch once he has the flag, so the picture shows him running with it.
  VirtualController::SetJoystick({1, 0.4f});
  StepSeconds(1.2f);
  Keep("flag");
  EXPECT_TRUE(player->flag->activeInHierarchy());
}

TEST_P(FootballScoringGl, TheScoreboardAndTwoCommentaryLinesAreOnScreen) {
  PutPlayer({-30, 0, 20});
  CommentSystem::AddComment(Diction::Lookup("goal"), comment::blue);
  CommentSystem::AddComment(Diction::Lookup("boom"), comment::yellow);
  StepSeconds(0.6f);
  Keep("board");
  // An exact count: a line that replaced the other, or an extra one still showing, fails.
  EXPECT_EQ(CommentsShown().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Languages, FootballScoringGl, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace pr
