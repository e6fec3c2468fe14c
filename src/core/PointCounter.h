#pragma once
// The run tally: what the player did in this run, the bonus money and the state of the madness
// phases, as static fields every component reads and writes, plus the scoring operations that
// count, queue madness contributions and post commentary. One PointCounter per run scene resets
// the tally on its first frame.
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

class PointCounter : public Component {
 public:
  static int stars;
  static int kills;
  static int goals;
  static int cones;
  static int bonusMoney;        // money bonuses of the run, madness phases included
  static int madnessMoney;      // money bonuses of the current madness phase
  static int maxMadnessMoney;
  static float flagtime;        // seconds the flag was carried, credited on each drop
  static bool new_achiv;
  static bool madness;          // a money-madness phase is running
  static int game_stage;        // -1 before the first stage
  static int conesMaddness;     // 0 … 9 towards the next cone contribution
  static int killsMaddness;     // 0 … 9 towards the next kill contribution
  static bool goalL;            // the first left goal has contributed
  static bool goalR;
  static int speedXMax;         // highest energy-drink stack of the run
  static int danceTime;         // whole seconds danced
  static bool LWithFlag;
  static bool RWithFlag;
  static int health_bonus;
  static int speed_bonus;
  static int fireworks;
  static int scr1;
  static int scr2;
  static bool madnessX5;
  static bool magicMadness;
  static bool goalFromCenter;
  static int dancePoints;       // 0 … 4 towards the next dance contribution
  static int flagPoints;        // 0 … 4, shared by AddFlagPoint and AddFlagTime
  /// What a money bonus can pay, drawn uniformly; the run stages replace it.
  static std::vector<int> bonusMoneyValues;

  static const std::vector<int>& InitialBonusMoneyValues();
  /// The factor of a money bonus in `stage`: 3 in stage 3, 5 in stage 5, 10 in stage 7, else 1.
  static int StageMultiplier(int stage);
  /// Every field back to its value at the start of a run.
  static void ResetTally();

  // Scoring operations, called by whoever sees the event happen.
  static void AddKill();
  static void AddStar();
  static void AddCone();
  static void AddGoalL();
  static void AddGoalR();
  /// `ft`: seconds the flag was carried before this drop.
  static void AddFlagTime(float ft);
  /// Each full second of carrying the flag.
  static void AddFlagPoint();
  /// Each full second of dancing.
  static void AddDanceTime();
  /// `x`: the energy-drink stack just reached.
  static void AddSpeedX(int x);
  /// A money bonus picked up: draws its value and pays it, times the stage's factor.
  static void AddBonusMoney();

  /// Posts the welcome line of the run.
  void WelcomeMessage();
  /// Leaving the results: the gallery when the run raised an achievement, else the main menu.
  void LoadLvl();

  /// The end of a finished run: raises every achievement this run beats (saved levels "0"–"17",
  /// PreLoad::newAchive, new_achiv), id by id. `sec`: whole seconds of the run; `moneyIncome`: its
  /// income. Achievements.cpp holds the thresholds.
  static void Achive(int sec, int moneyIncome);

  /// The run's first frame: resets the tally and schedules the welcome line 1 s later.
  void Start() override;

 private:
  static void AddGoal(bool& sideScored);
  /// Counts one towards a contribution of `points` every `every` calls.
  static void CountTowards(int& counter, int every, float points);
};

}  // namespace pr
