/*
 * Checks how a goal is counted. A contact goes straight to a goal's trigger callback, whose result
 * depends on what entered, on the player's state and on the madness flag; the tests then read the
 * board texts, the static tally, the celebration and the commentary feed. Two parameter tables
 * cover who enters and where the kick was made. The tally is reset around each test because it
 * outlives the scene.
 */
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "pitch/CommentSystem.h"
#include "pitch/GateTrigger.h"
#include "pitch/GoalCelebration.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Text3D.h"
#include "player/Player.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// Both goals with the scoreboard's counts, and the scene's player.
class GateTriggerTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PointCounter::ResetTally();
    Load([this](Scene& s) {
      scr1 = &s.CreateObject("Score1").AddComponent<Text3D>();
      scr2 = &s.CreateObject("Score2").AddComponent<Text3D>();
      celebration = &s.CreateObject("Celebration").AddComponent<GoalCelebration>();
      for (bool left : {true, false}) {
        auto& g = s.CreateObject(left ? "GateL" : "GateR").AddComponent<GateTrigger>();
        // Both goals are given both boards, so this flag alone decides which of them counts up.
        g.left = left;
        g.scr1 = scr1;
        g.scr2 = scr2;
        g.celebration = celebration;
        (left ? leftGoal : rightGoal) = &g;
      }
      GameObject& p = s.CreateObject("Player");
      p.tag = "Player";
      player = &p.AddComponent<Player>();
      playerBody = &p.AddComponent<BoxCollider>();
      GameObject& b = s.CreateObject("Ball");
      b.tag = "ball";
      ballBody = &b.AddComponent<SphereCollider>();
    });
    // The boards start unequal so that a count on the wrong side shows: a left goal must give 3
    // and a right goal 1.
    scr1->text = "2";
    scr2->text = "0";
  }
  void TearDown() override {
    PointCounter::ResetTally();
    EngineFixture::TearDown();
  }

  Text3D* scr1 = nullptr;
  Text3D* scr2 = nullptr;
  GoalCelebration* celebration = nullptr;
  GateTrigger* leftGoal = nullptr;
  GateTrigger* rightGoal = nullptr;
  Player* player = nullptr;
  Collider* playerBody = nullptr;
  Collider* ballBody = nullptr;
};

enum class Enters { Ball, PlayerWithBall, PlayerWithoutBall };

// One contact with its expected results. The tally starts at zero while the board continues from
// its text, so a ball in the left goal gives goals 1 but board 3.
struct GoalCase {
  const char* name;
  Enters enters;
  bool left;
  bool madness;
  bool carriesFlag;
  int goals;          // the tally's after the contact
  const char* board;  // that side's board
};

// Adds a parameter to the fixture, so each case gets a newly built scene and a reset tally.
class GoalDetection : public GateTriggerTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalDetection, CountsWhatEntersOnItsSideFromTheBoardsNumber) {
  const GoalCase& c = GetParam();
  PointCounter::madness = c.madness;
  player->withball = c.enters == Enters::PlayerWithBall;
  player->withflag = c.carriesFlag;
  GateTrigger* goal = c.left ? leftGoal : rightGoal;
  goal->OnTriggerEnter(c.enters == Enters::Ball ? *ballBody : *playerBody);

  EXPECT_EQ(PointCounter::goals, c.goals);
  EXPECT_EQ((c.left ? scr1 : scr2)->text, c.board);
  EXPECT_EQ((c.left ? scr2 : scr1)->text, c.left ? "0" : "2") << "the other side is untouched";
  const int shown = std::stoi(c.board);
  // The tally takes over the board's number only when a goal counts. The first case expects 3,
  // while the player without the ball leaves the board at 2 and the tally at 0.
  EXPECT_EQ(c.left ? PointCounter::scr1 : PointCounter::scr2, c.goals ? shown : 0) << "the tally holds the shown number";
  // Carrying the flag is recorded only together with a goal: the player without the ball carries
  // one, yet false is expected.
  EXPECT_EQ(c.left ? PointCounter::LWithFlag : PointCounter::RWithFlag, c.goals > 0 && c.carriesFlag);
  EXPECT_EQ(celebration->celebrated, c.goals);
}

// The lambda turns each name into the last part of the test's name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Contacts, GoalDetection,
    ::testing::Values(GoalCase{"BallLeftContinuesFromTwo", Enters::Ball, true, false, false, 1, "3"},
                      GoalCase{"BallRightFromZero", Enters::Ball, false, false, false, 1, "1"},
                      GoalCase{"BallWhileCarryingTheFlag", Enters::Ball, true, false, true, 1, "3"},
                      GoalCase{"PlayerWithTheBall", Enters::PlayerWithBall, false, false, true, 1, "1"},
                      GoalCase{"PlayerWithoutTheBall", Enters::PlayerWithoutBall, true, false, true, 0, "2"},
                      GoalCase{"BallDuringMadness", Enters::Ball, true, true, false, 0, "2"},
                      GoalCase{"PlayerWithBallDuringMadness", Enters::PlayerWithBall, false, true, false, 0, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTriggerTest, APlayerRunningInWithTheBallScoresEveryTimeHeEnters) {
  player->withball = true;
  // Nothing is reset between the contacts, so each one is worth a goal and takes the right board
  // from 0 to 3.
  for (int i = 0; i < 3; ++i) rightGoal->OnTriggerEnter(*playerBody);
  EXPECT_EQ(PointCounter::goals, 3);
  EXPECT_EQ(scr2->text, "3");
  EXPECT_FALSE(PointCounter::goalFromCenter) << "no centre check for a carried ball";
}

TEST_F(GateTriggerTest, AGoalPostsTheGoalLineOnTheCommentaryFeed) {
  // The feed is static and can hold entries from earlier, which would spoil the count of exactly
  // one.
  CommentSystem::com.clear();
  leftGoal->OnTriggerEnter(*ballBody);
  ASSERT_EQ(CommentSystem::com.size(), 1u);
  EXPECT_EQ(CommentSystem::com.front().color, comment::blue);
}

struct CentreCase {
  Vec2 kickedAt;
  bool centre;
};

class CentreGoal : public GateTriggerTest, public ::testing::WithParamInterface<CentreCase> {};

TEST_P(CentreGoal, NeedsBothCoordinatesOfTheKickWithinNineAndAHalf) {
  // The centre check uses the position stored on the player at the kick, not the place where the
  // ball goes in.
  player->posWhenKickBall = GetParam().kickedAt;
  leftGoal->OnTriggerEnter(*ballBody);
  EXPECT_EQ(PointCounter::goalFromCenter, GetParam().centre);
}

// The limit is inclusive: 9.5 counts on either side of zero and 9.6 does not. In two cases one
// coordinate is 0 and the other just outside, which shows that a single one is enough to fail.
INSTANTIATE_TEST_SUITE_P(Kicks, CentreGoal,
                         ::testing::Values(CentreCase{{9.5f, -9.5f}, true}, CentreCase{{-9.5f, 9.5f}, true},
                                           CentreCase{{0, 0}, true}, CentreCase{{9.6f, 0}, false},
                                           CentreCase{{0, -9.6f}, false}, CentreCase{{30, 20}, false}));

TEST_F(GateTriggerTest, ABoardTextThatIsNotANumberCountsFromZero) {
  scr1->text = "";
  leftGoal->OnTriggerEnter(*ballBody);
  EXPECT_EQ(scr1->text, "1");
}

}  // namespace
}  // namespace pr
