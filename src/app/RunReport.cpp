#include "app/RunReport.h"

#include "app/Report.h"
#include "core/Achievements.h"
#include "core/BonusCounts.h"
#include "core/PointCounter.h"
#include "meta/AccessSettings.h"
#include "meta/RunLedger.h"
#include "pitch/PrisonBar.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"

namespace pr::app {

void AddRunReport() {
  static bool added = false;
  if (added) return;
  added = true;
  AddReportSection("run", [] {
    JsonObject run;
    run.AddNumber("duration", EnemyCount::runTime);
    run.Add("over", EnemyCount::runOver ? "true" : "false");
    // The assists the run was played with; they never change what it pays or records.
    run.AddString("assists", AccessSettings::AssistsOn());
    // Started from the results' "Play again" rather than from the menu.
    run.Add("retry", RunLedger::LastRunRetry() ? "true" : "false");
    JsonObject tally;
    tally.AddInt("kills", PointCounter::kills);
    tally.AddInt("stars", PointCounter::stars);
    tally.AddInt("goals", PointCounter::goals);
    tally.AddInt("cones", PointCounter::cones);
    tally.AddInt("bonusMoney", PointCounter::bonusMoney);
    tally.AddNumber("flagtime", PointCounter::flagtime);
    tally.AddInt("danceTime", PointCounter::danceTime);
    tally.AddInt("health_bonus", PointCounter::health_bonus);
    tally.AddInt("speed_bonus", PointCounter::speed_bonus);
    tally.AddInt("fireworks", PointCounter::fireworks);
    tally.AddInt("game_stage", PointCounter::game_stage);
    // Football: the scoreboard's numbers after the last goal on each side, and the goal feats.
    tally.AddInt("scr1", PointCounter::scr1);
    tally.AddInt("scr2", PointCounter::scr2);
    tally.Add("goalFromCenter", PointCounter::goalFromCenter ? "true" : "false");
    tally.Add("LWithFlag", PointCounter::LWithFlag ? "true" : "false");
    tally.Add("RWithFlag", PointCounter::RWithFlag ? "true" : "false");
    run.Add("tally", tally.Encode());
    // The results: what the payout paid and showed, and whether the run earned a new star.
    run.Add("paid", PrisonBar::paid ? "true" : "false");
    run.Add("revealed", PrisonBar::revealed ? "true" : "false");
    run.AddInt("income", PrisonBar::lastPayout.money_income);
    std::string lines = "[";
    for (const std::string& line : PrisonBar::lastPayout.lines) lines += (lines.size() > 1 ? ", " : "") + JsonString(line);
    run.Add("lines", lines + "]");
    run.Add("newStar", PointCounter::new_achiv ? "true" : "false");
    // The achievements the run raised, each with the level it reached.
    JsonObject raised;
    for (const achievements::RaisedLevel& r : achievements::raisedThisRun) raised.AddInt(std::to_string(r.id), r.level);
    run.Add("achievements", raised.Encode());
    // Run stages: each stage applied with its run time, and each madness phase with its money.
    std::string stages = "[";
    for (const auto& [seconds, stage] : LevelStart::stages)
      stages += (stages.size() > 1 ? "," : "") + ("[" + JsonNumber(seconds) + "," + std::to_string(stage) + "]");
    run.Add("stages", stages + "]");
    std::string phases = "[";
    for (const LevelStart::Phase& p : LevelStart::phases) {
      JsonObject phase;
      phase.AddInt("stage", p.stage);
      phase.AddNumber("opened", p.opened);
      phase.AddNumber("closed", p.closed);
      phase.AddInt("money", p.money);
      phases += (phases.size() > 1 ? "," : "") + phase.Encode();
    }
    run.Add("phases", phases + "]");
    // Bonuses: how many of each kind appeared on the pitch and how many were picked up.
    JsonObject bonuses;
    for (int k = 0; k < kBonusKinds; ++k) {
      JsonObject kind;
      kind.AddInt("appeared", BonusCounts::appeared[static_cast<std::size_t>(k)]);
      kind.AddInt("picked", BonusCounts::picked[static_cast<std::size_t>(k)]);
      bonuses.Add(std::string(BonusCounts::Name(k)), kind.Encode());
    }
    run.Add("bonuses", bonuses.Encode());
    return run.Encode();
  });
}

}  // namespace pr::app
