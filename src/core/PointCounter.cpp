/*
 * Turns what happens in a run into counters, money and entries in the shared feeds. Each event
 * calls one Add function, which updates the static tally; outside a madness phase most of them
 * also queue a contribution through RunFeeds, either directly or after a full batch counted by
 * CountTowards. While madness is set nothing is queued, though kills, cones and bonus money still
 * count. Because the fields are static they outlive the scene, so Start has to reset them before
 * the new run scores.
 */
#include "core/PointCounter.h"

#include <string>

#include "core/Achievements.h"
#include "core/Diction.h"
#include "core/RunFeeds.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"

namespace pr {

int PointCounter::stars = 0;
int PointCounter::kills = 0;
int PointCounter::goals = 0;
int PointCounter::cones = 0;
int PointCounter::bonusMoney = 0;
int PointCounter::madnessMoney = 0;
int PointCounter::maxMadnessMoney = 0;
float PointCounter::flagtime = 0;
bool PointCounter::new_achiv = false;
bool PointCounter::madness = false;
int PointCounter::game_stage = -1;
int PointCounter::conesMaddness = 0;
int PointCounter::killsMaddness = 0;
bool PointCounter::goalL = false;
bool PointCounter::goalR = false;
int PointCounter::speedXMax = 0;
int PointCounter::danceTime = 0;
bool PointCounter::LWithFlag = false;
bool PointCounter::RWithFlag = false;
int PointCounter::health_bonus = 0;
int PointCounter::speed_bonus = 0;
int PointCounter::fireworks = 0;
int PointCounter::scr1 = 0;
int PointCounter::scr2 = 0;
bool PointCounter::madnessX5 = false;
bool PointCounter::magicMadness = false;
bool PointCounter::goalFromCenter = false;
int PointCounter::dancePoints = 0;
int PointCounter::flagPoints = 0;
// The function's local static is built on the first call, so this copy works whatever order the
// program's statics are initialised in.
std::vector<int> PointCounter::bonusMoneyValues = PointCounter::InitialBonusMoneyValues();

namespace {
constexpr int kKillsPerContribution = 10;
constexpr float kKillContribution = 12;
constexpr float kStarContribution = 18;
constexpr int kConesPerContribution = 10;
constexpr float kConeContribution = 10;
constexpr float kFirstGoalContribution = 50;
constexpr int kFlagPointsPerContribution = 5;
constexpr float kFlagContribution = 5;
constexpr int kDancePointsPerContribution = 5;
constexpr float kDanceContribution = 5;
constexpr float kWelcomeDelay = 1;  // seconds after the run's first frame
}  // namespace

const std::vector<int>& PointCounter::InitialBonusMoneyValues() {
  // The draw is uniform over positions, so repeats are weights: 25 fills 5 of the 15 places and
  // comes up one time in three, 200 one time in fifteen.
  static const std::vector<int> values = {1, 10, 25, 25, 25, 25, 25, 30, 30, 30, 35, 50, 50, 100, 200};
  return values;
}

int PointCounter::StageMultiplier(int stage) {
  switch (stage) {
    case 3: return 3;
    case 5: return 5;
    case 7: return 10;
    default: return 1;
  }
}

void PointCounter::ResetTally() {
  stars = kills = goals = cones = 0;
  bonusMoney = madnessMoney = maxMadnessMoney = 0;
  flagtime = 0;
  new_achiv = madness = false;
  game_stage = -1;
  conesMaddness = killsMaddness = 0;
  goalL = goalR = false;
  speedXMax = danceTime = 0;
  LWithFlag = RWithFlag = false;
  health_bonus = speed_bonus = fireworks = 0;
  scr1 = scr2 = 0;
  madnessX5 = magicMadness = goalFromCenter = false;
  dancePoints = flagPoints = 0;
  // The stages may have replaced the list during the last run; without this the new run would
  // start with the old one.
  bonusMoneyValues = InitialBonusMoneyValues();
  achievements::raisedThisRun.clear();
}

void PointCounter::CountTowards(int& counter, int every, float points) {
  // The counter stays between 0 and every - 1. With every = 10, nine calls raise it to 9, and the
  // tenth sets it back to 0 and queues the points.
  if (++counter < every) return;
  counter = 0;
  RunFeeds::AddMaddnessPoints(points);
}

void PointCounter::AddKill() {
  ++kills;
  if (madness) return;
  CountTowards(killsMaddness, kKillsPerContribution, kKillContribution);
}

void PointCounter::AddStar() {
  // Unlike kills and cones, stars picked up during madness are left out of the total as well.
  if (madness) return;
  ++stars;
  RunFeeds::AddMaddnessPoints(kStarContribution);
}

void PointCounter::AddCone() {
  ++cones;
  if (madness) return;
  CountTowards(conesMaddness, kConesPerContribution, kConeContribution);
}

void PointCounter::AddGoal(bool& sideScored) {
  if (madness) return;
  ++goals;
  RunFeeds::AddComment(Diction::Lookup("goal"), comment::blue);
  // sideScored is goalL or goalR itself, so each side contributes 50 once per run; later goals
  // there still count and post their line.
  if (sideScored) return;
  RunFeeds::AddMaddnessPoints(kFirstGoalContribution);
  sideScored = true;
}

void PointCounter::AddGoalL() { AddGoal(goalL); }
void PointCounter::AddGoalR() { AddGoal(goalR); }

void PointCounter::AddFlagTime(float ft) {
  if (madness) return;
  flagtime += ft;
  // A drop counts as one step whatever ft is, on the same counter as the carried seconds: four
  // full seconds and one drop make five steps and queue 5.
  CountTowards(flagPoints, kFlagPointsPerContribution, kFlagContribution);
}

void PointCounter::AddFlagPoint() {
  if (madness) return;
  CountTowards(flagPoints, kFlagPointsPerContribution, kFlagContribution);
}

void PointCounter::AddDanceTime() {
  if (madness) return;
  CountTowards(dancePoints, kDancePointsPerContribution, kDanceContribution);
  ++danceTime;
}

void PointCounter::AddSpeedX(int x) {
  if (x > speedXMax) speedXMax = x;
}

void PointCounter::AddBonusMoney() {
  // The run stages may install any list; an empty one has nothing to draw.
  if (bonusMoneyValues.empty()) return;
  // The index relies on Range leaving out its upper bound.
  const int drawn = Random::Range(0, static_cast<int>(bonusMoneyValues.size()));
  // A drawn 25 pays 125 in stage 5, and 25 before the first stage, where game_stage is -1.
  const int v = bonusMoneyValues[static_cast<std::size_t>(drawn)] * StageMultiplier(game_stage);
  bonusMoney += v;
  if (madness) {
    // Money won in madness is in both sums, so adding madnessMoney to bonusMoney would count it
    // twice. No comment line is posted for it.
    madnessMoney += v;
    return;
  }
  RunFeeds::AddComment("+" + std::to_string(v) + "$", comment::green);
}

void PointCounter::WelcomeMessage() { RunFeeds::AddComment(Diction::Lookup("welcomeMessage"), comment::yellow); }

void PointCounter::LoadLvl() { Scenes::Load(new_achiv ? "DreamRoom" : "MainMenu"); }

void PointCounter::Start() {
  ResetTally();
  Schedule("WelcomeMessage", kWelcomeDelay, [this] { WelcomeMessage(); });
}

}  // namespace pr
