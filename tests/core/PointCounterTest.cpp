/*
 * Tests the tally of a run together with the two feeds it fills: contributions in
 * MoneyMaddnessScale and lines in CommentSystem. All of these are static, so both fixtures call
 * ResetRunRecords before each test. The tables call PointCounter and PickupComment directly and
 * compare the feeds afterwards, without a scene. The RunScene tests load one and run frames,
 * because the reset at the start of a run and the welcome line depend on time passing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/Diction.h"
#include "core/PickupComment.h"
#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "pitch/CommentSystem.h"
#include "pitch/MoneyMaddnessScale.h"
#include "platform/storage/Prefs.h"
#include "run/RunRecords.h"
#include "scenes/Scenes.h"
#include "scenes/football/FootballAreas.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

using PC = PointCounter;

// Both helpers copy a feed into a plain vector, so that a case can compare the whole feed at once
// and a failure prints all of it.
std::vector<std::string> CommentTexts() {
  std::vector<std::string> texts;
  for (const ComClass& c : CommentSystem::com) texts.push_back(c.text);
  return texts;
}
std::vector<float> Contributions() { return {MoneyMaddnessScale::values.begin(), MoneyMaddnessScale::values.end()}; }

void Repeat(int times, const std::function<void()>& f) {
  for (int i = 0; i < times; ++i) f();
}

// A fresh run with a known dictionary and empty feeds.
class Tally : public ::testing::Test {
 protected:
  // The dictionary gets words of the tests' own, so rewording the game's language files can't
  // break the expected comments.
  void SetUp() override {
    ResetRunRecords();
    Diction::LoadFromText(R"(<r><object name="goal">GOAL</object><object name="welcomeMessage">HI</object>
                             <object name="boom">BOOM</object><object name="10fireworks">TEN FIREWORKS</object>
                             <object name="health">HEALTH</object><object name="10hotdogs">TEN HOT DOGS</object>
                             <object name="10drinks">TEN DRINKS</object></r>)");
  }
};

// Both lists are the complete feeds expected after `act`, so an empty one asserts that nothing was
// added. `check` then looks at the counters.
struct OperationCase {
  const char* name;
  bool madness;
  std::function<void()> act;
  std::vector<float> contributions;
  std::vector<std::string> comments;
  std::function<void()> check;
};

class TallyOperations : public Tally, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(TallyOperations, CountContributeAndComment) {
  const OperationCase& c = GetParam();
  // Set after the fixture's reset and before `act`, since most operations count differently during
  // madness.
  PC::madness = c.madness;
  c.act();
  EXPECT_EQ(Contributions(), c.contributions);
  EXPECT_EQ(CommentTexts(), c.comments);
  c.check();
}

// A total runs on while the count towards the next contribution starts again: 19 kills pay 12 once
// and leave 9. Flag points and flag time feed one count, so four points and the first AddFlagTime
// make 5, which pays 5, and the second AddFlagTime leaves 1, with 2.5 + 1.0 = 3.5 as the time.
// Three goals, two of them on the left, give three comments but only two contributions of 50.
const OperationCase kOperations[] = {
    {"TenthAndTwentiethConeContributeTen", false, [] { Repeat(20, PC::AddCone); }, {10, 10}, {},
     [] { EXPECT_EQ(PC::cones, 20); EXPECT_EQ(PC::conesMaddness, 0); }},
    {"ConesInMadnessCountButNotTowardsAContribution", true, [] { Repeat(12, PC::AddCone); }, {}, {},
     [] { EXPECT_EQ(PC::cones, 12); EXPECT_EQ(PC::conesMaddness, 0); }},
    {"TenthKillContributesTwelve", false, [] { Repeat(19, PC::AddKill); }, {12}, {},
     [] { EXPECT_EQ(PC::kills, 19); EXPECT_EQ(PC::killsMaddness, 9); }},
    {"KillsInMadnessCountButNotTowardsAContribution", true, [] { Repeat(10, PC::AddKill); }, {}, {},
     [] { EXPECT_EQ(PC::kills, 10); EXPECT_EQ(PC::killsMaddness, 0); }},
    {"EscapeButtonKillDoesNotAdvanceTheKillContribution", false,
     [] { PC::kills += 1; Repeat(9, PC::AddKill); }, {}, {},
     [] { EXPECT_EQ(PC::kills, 10); EXPECT_EQ(PC::killsMaddness, 9); }},
    {"StarContributesEighteen", false, [] { Repeat(2, PC::AddStar); }, {18, 18}, {},
     [] { EXPECT_EQ(PC::stars, 2); }},
    {"StarInMadnessIsNotCounted", true, [] { PC::AddStar(); }, {}, {}, [] { EXPECT_EQ(PC::stars, 0); }},
    {"OnlyTheFirstGoalOnEachSideContributes", false, [] { PC::AddGoalL(); PC::AddGoalL(); PC::AddGoalR(); },
     {50, 50}, {"GOAL", "GOAL", "GOAL"},
     [] { EXPECT_EQ(PC::goals, 3); EXPECT_TRUE(PC::goalL); EXPECT_TRUE(PC::goalR); }},
    {"GoalInMadnessCountsNothing", true, [] { PC::AddGoalL(); PC::AddGoalR(); }, {}, {},
     [] { EXPECT_EQ(PC::goals, 0); EXPECT_FALSE(PC::goalL); EXPECT_FALSE(PC::goalR); }},
    {"FlagPointsAndFlagTimeShareOneCount", false,
     [] { Repeat(4, PC::AddFlagPoint); PC::AddFlagTime(2.5f); PC::AddFlagTime(1.0f); }, {5}, {},
     [] { EXPECT_FLOAT_EQ(PC::flagtime, 3.5f); EXPECT_EQ(PC::flagPoints, 1); }},
    {"FlagDroppedInMadnessLosesTheCarriedTime", true, [] { PC::AddFlagTime(3.0f); PC::AddFlagPoint(); }, {}, {},
     [] { EXPECT_EQ(PC::flagtime, 0.0f); EXPECT_EQ(PC::flagPoints, 0); }},
    {"FifthDanceSecondContributesFive", false, [] { Repeat(9, PC::AddDanceTime); }, {5}, {},
     [] { EXPECT_EQ(PC::danceTime, 9); EXPECT_EQ(PC::dancePoints, 4); }},
    {"DancingInMadnessCountsNothing", true, [] { Repeat(5, PC::AddDanceTime); }, {}, {},
     [] { EXPECT_EQ(PC::danceTime, 0); }},
    {"SpeedStackKeepsItsHighest", false, [] { PC::AddSpeedX(3); PC::AddSpeedX(2); }, {}, {},
     [] { EXPECT_EQ(PC::speedXMax, 3); }},
};

INSTANTIATE_TEST_SUITE_P(Operations, TallyOperations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoneyCase {
  int stage;
  bool madness;
  int bonusMoney;
  int madnessMoney;
  std::vector<std::string> comments;
};

class TallyMoney : public Tally, public ::testing::WithParamInterface<MoneyCase> {};

TEST_P(TallyMoney, PaysTheDrawnValueTimesTheStageFactor) {
  const MoneyCase& c = GetParam();
  // With a single value in the list the random draw has a certain outcome.
  PC::bonusMoneyValues = {200};
  PC::game_stage = c.stage;
  PC::madness = c.madness;
  PC::AddBonusMoney();
  EXPECT_EQ(PC::bonusMoney, c.bonusMoney);
  EXPECT_EQ(PC::madnessMoney, c.madnessMoney);
  EXPECT_EQ(CommentTexts(), c.comments);
  for (const ComClass& line : CommentSystem::com) EXPECT_EQ(line.color, comment::green);
}

// At 200 a draw, stage 3 pays three times the value, stage 5 five times and stage 7 ten times;
// stages -1, 2 and 4 pay it once. During madness the 2000 goes into both sums and no line is
// posted.
INSTANTIATE_TEST_SUITE_P(Stages, TallyMoney,
                         ::testing::Values(MoneyCase{-1, false, 200, 0, {"+200$"}},
                                           MoneyCase{2, false, 200, 0, {"+200$"}},
                                           MoneyCase{3, false, 600, 0, {"+600$"}},
                                           MoneyCase{4, false, 200, 0, {"+200$"}},
                                           MoneyCase{5, false, 1000, 0, {"+1000$"}},
                                           MoneyCase{7, false, 2000, 0, {"+2000$"}},
                                           MoneyCase{7, true, 2000, 2000, {}}));

// Comparing sets checks both directions: no payment outside the list, and no value left undrawn. A
// fresh run stands at stage -1, where the factor is 1, so each difference is the drawn value
// itself. The test relies on 2000 draws being plenty for the length of the list.
TEST_F(Tally, MoneyDrawsReachEveryValueOfTheList) {
  std::set<int> paid;
  for (int i = 0; i < 2000; ++i) {
    const int before = PC::bonusMoney;
    PC::AddBonusMoney();
    paid.insert(PC::bonusMoney - before);
  }
  const auto& initial = PC::InitialBonusMoneyValues();
  EXPECT_EQ(paid, std::set<int>(initial.begin(), initial.end()));
}

// With nothing to draw from, the call must neither fail nor post a line about zero money.
TEST_F(Tally, EmptyMoneyListPaysNothing) {
  PC::bonusMoneyValues.clear();
  PC::AddBonusMoney();
  EXPECT_EQ(PC::bonusMoney, 0);
  EXPECT_TRUE(CommentSystem::com.empty());
}

// For a null text the colour is not looked at, so those rows leave it empty.
struct PickupCase {
  PickupKind kind;
  int count;
  const char* text;  // null: nothing is posted
  Color color;
};

class TenthPickup : public Tally, public ::testing::WithParamInterface<PickupCase> {};

TEST_P(TenthPickup, PostsTheLineOfItsCount) {
  const PickupCase& c = GetParam();
  PickupComment::Post(c.kind, c.count);
  if (!c.text) {
    EXPECT_TRUE(CommentSystem::com.empty());
    return;
  }
  // Ends the test unless there is exactly one line, as front() on an empty list is undefined.
  ASSERT_EQ(CommentSystem::com.size(), 1u);
  EXPECT_EQ(CommentSystem::com.front().text, c.text);
  EXPECT_EQ(CommentSystem::com.front().color, c.color);
}

// Energy drinks speak up only at the tenth. Stun and health post a line at each count tested, and
// at 10 the special line takes the place of the usual one instead of joining it. Counts 9 and 11
// show that only the tenth is special.
INSTANTIATE_TEST_SUITE_P(
    Counts, TenthPickup,
    ::testing::Values(PickupCase{PickupKind::Energy, 1, nullptr, {}}, PickupCase{PickupKind::Energy, 9, nullptr, {}},
                      PickupCase{PickupKind::Energy, 10, "TEN DRINKS", comment::blue},
                      PickupCase{PickupKind::Energy, 11, nullptr, {}},
                      PickupCase{PickupKind::Stun, 1, "BOOM", comment::yellow},
                      PickupCase{PickupKind::Stun, 9, "BOOM", comment::yellow},
                      PickupCase{PickupKind::Stun, 10, "TEN FIREWORKS", comment::yellow},
                      PickupCase{PickupKind::Stun, 11, "BOOM", comment::yellow},
                      PickupCase{PickupKind::Health, 9, "HEALTH", comment::red},
                      PickupCase{PickupKind::Health, 10, "TEN HOT DOGS", comment::red},
                      PickupCase{PickupKind::Health, 11, "HEALTH", comment::red}));

TEST(ComClassTest, MadeWithoutArgumentsIsQuestionMarksInWhite) {
  ComClass c;
  EXPECT_EQ(c.text, "??????");
  EXPECT_EQ(c.color, Color(1, 1, 1, 1));
}

class RunScene : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ResetRunRecords();
  }
};

TEST_F(RunScene, FirstFrameResetsTheTally) {
  // Left over from an earlier run, after the scene has been laid out.
  Load([](Scene& scene) {
    scenes::AddRunRecords(scene);
    // Written after the records were added, so a reset made while adding them would come too early
    // to clear these values. The one that counts happens in the frame below.
    PC::kills = 7;
    PC::madness = true;
    PC::game_stage = 5;
    PC::new_achiv = true;
    PC::bonusMoneyValues = {5};
  });
  Step();
  EXPECT_EQ(PC::kills, 0);
  EXPECT_FALSE(PC::madness);
  EXPECT_EQ(PC::game_stage, -1);
  EXPECT_FALSE(PC::new_achiv);
  EXPECT_EQ(PC::bonusMoneyValues, PC::InitialBonusMoneyValues());
}

TEST_F(RunScene, WelcomeLineIsPostedOneSecondInInTheStoredLanguage) {
  for (const char* lang : {"ru", "en"}) {
    Prefs::SetString(keys::Settings_Lang, lang);
    Diction::LoadDictionary(lang);
    const std::string welcome = Diction::dictionary.at("welcomeMessage");
    // Emptied so that the welcome text can only come from the language the scene loads by itself
    // from the stored setting.
    Diction::dictionary.clear();
    // Clears the line posted in the previous language's pass, which would otherwise spoil the
    // checks for an empty feed and for a single line.
    ResetRunRecords();

    Load(scenes::AddRunRecords);
    Step(30);  // the first frame and 29 more: 0.97 s after the tally started
    EXPECT_TRUE(CommentSystem::com.empty()) << lang;
    // The 31st frame is the 30th after the tally started, which at 30 frames a second makes the
    // full second.
    Step();
    ASSERT_EQ(CommentSystem::com.size(), 1u) << lang;
    EXPECT_EQ(CommentSystem::com.front().text, welcome);
    EXPECT_EQ(CommentSystem::com.front().color, comment::yellow);
    StepSeconds(2);
    EXPECT_EQ(CommentSystem::com.size(), 1u) << "posted once";
  }
}

// The tests above add the records to a bare scene. This one checks that the game's own match
// scene, taken from the real build list, has both components as well.
TEST_F(RunScene, MatchSceneCarriesTheRunRecords) {
  engine->SetBuildList(scenes::BuildList());
  engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
  EXPECT_NE(scene().FindObjectOfType<Diction>(), nullptr);
  EXPECT_NE(scene().FindObjectOfType<PointCounter>(), nullptr);
}

}  // namespace
}  // namespace pr
