/*
 * Turns the tallies of a finished run into saved achievement levels. Achive takes the ids in turn
 * and passes each measure to Graded, which holds it against the threshold table, or to Special,
 * which takes a plain yes or no. Both compare with the saved level and hand a rise to Raise, which
 * records it in the saved store and in the shared run state. The star functions only turn saved
 * levels into a count.
 */
#include "core/Achievements.h"

#include "core/PointCounter.h"
#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/storage/Prefs.h"

namespace pr {
namespace achievements {

std::vector<RaisedLevel> raisedThisRun;

namespace {
constexpr float kCentreRadius = 9.5f;  // metres round the world origin, the centre spot
constexpr int kConesForAchievement = 124;
constexpr int kScoreForAchievement = 11;
}  // namespace

// The id indexes the table directly, so it must be 0–8; the table is static, so the returned
// reference stays valid.
const std::array<float, 3>& Thresholds(int id) {
  static const std::array<std::array<float, 3>, kGraded> table = {{
      {1, 10, 50},       // 0 finished runs
      {60, 180, 360},    // 1 seconds of the run
      {800, 2000, 5000}, // 2 money income
      {1, 10, 25},       // 3 goals
      {10, 45, 120},     // 4 seconds with the flag
      {1, 3, 6},         // 5 stars photographed
      {400, 1200, 2500}, // 6 money of the best madness phase
      {2, 4, 5},         // 7 energy-drink stack
      {10, 30, 60},      // 8 seconds danced
  }};
  return table[static_cast<std::size_t>(id)];
}

// Counting the thresholds met gives the level because each row rises: an income of 2500 meets 800
// and 2000 but not 5000, so level 2.
int GradedLevel(int id, float measured) {
  int level = 0;
  for (float threshold : Thresholds(id))
    if (measured >= threshold) ++level;
  return level;
}

int StarsOf(int level) { return level == kSpecialEarned ? 1 : level; }

// At best nine graded ids give 3 each and nine special ids 1 each: 36, which is kMaxStars.
int StarTotal() {
  int stars = 0;
  for (int i = 0; i < keys::kAchievementCount; ++i) stars += StarsOf(Prefs::GetInt(keys::Achievement(i)));
  return stars;
}

bool FlagsAndBallOnTheCentre() {
  int flags = 0;
  int balls = 0;
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, kCentreRadius)) {
    const std::string& tag = c->gameObject().tag;
    if (tag == tags::Flag) ++flags;
    if (tag == tags::ball) ++balls;
  }
  return flags == 4 && balls == 1;
}

}  // namespace achievements

namespace {

// Callers check first that the level is new. The list stays in id order because Achive goes
// through the ids upwards.
void Raise(int id, int level) {
  PointCounter::new_achiv = true;
  Prefs::SetInt(keys::Achievement(id), level);
  PreLoad::newAchive[static_cast<std::size_t>(id)] = level;
  achievements::raisedThisRun.push_back({id, level});
}

// With level 1 saved for goals, a run of 25 goals raises it straight to 3 as one entry, while a
// run of 5 changes nothing.
void Graded(int id, float measured) {
  const int stored = Prefs::GetInt(keys::Achievement(id));
  if (stored >= achievements::kTopGraded) return;
  const int reached = achievements::GradedLevel(id, measured);
  // A negative stored level (a damaged store) is no reason to announce a level 0.
  if (reached > stored && reached > 0) Raise(id, reached);
}

void Special(int id, bool condition) {
  if (condition && Prefs::GetInt(keys::Achievement(id)) != achievements::kSpecialEarned)
    Raise(id, achievements::kSpecialEarned);
}

// Counted only while the level is below the top, so it stops at 50.
float FinishedRuns() {
  const int runs = Prefs::GetInt(keys::TotalRuns) + 1;
  Prefs::SetInt(keys::TotalRuns, runs);
  return static_cast<float>(runs);
}

}  // namespace

void PointCounter::Achive(int sec, int moneyIncome) {
  using P = PointCounter;
  // The check inside Graded is needed here too: the argument is evaluated before the call, so
  // without it TotalRuns would keep growing after the top level.
  if (Prefs::GetInt(keys::Achievement(0)) < achievements::kTopGraded) Graded(0, FinishedRuns());
  Graded(1, static_cast<float>(sec));
  Graded(2, static_cast<float>(moneyIncome));
  Graded(3, static_cast<float>(P::goals));
  Graded(4, P::flagtime);
  Graded(5, static_cast<float>(P::stars));
  Graded(6, static_cast<float>(P::maxMadnessMoney));
  Graded(7, static_cast<float>(P::speedXMax));
  Graded(8, static_cast<float>(P::danceTime));
  Special(9, P::scr1 == achievements::kScoreForAchievement && P::scr2 == achievements::kScoreForAchievement);
  Special(10, achievements::FlagsAndBallOnTheCentre());
  Special(11, P::LWithFlag && P::RWithFlag);
  Special(12, P::health_bonus >= 10 && P::speed_bonus >= 10 && P::fireworks >= 10 && P::stars >= 5);
  Special(13, P::cones == achievements::kConesForAchievement);
  Special(14, P::madnessX5);
  Special(15, Prefs::GetInt(keys::CurItem) >= 0);
  Special(16, P::goalFromCenter);
  Special(17, P::magicMadness);
}

}  // namespace pr
