/*
 * Logs the name of each scene as it is built and turns the RunLedger's records into report
 * sections. InstallRoadReport clears the log and the ledger and gives the engine a new SceneLog on
 * every call, but registers the sections just once, because they read that shared state only when
 * the report is built. The money section recomputes a balance from the ledger, to be set beside
 * the saved one.
 */
#include "app/RoadReport.h"

#include <string>
#include <vector>

#include "app/Report.h"
#include "core/SavedKeys.h"
#include "meta/RunLedger.h"
#include "platform/scene/Subsystem.h"
#include "platform/storage/Prefs.h"

namespace pr::app {
namespace {

std::vector<std::string> g_scenes;

class SceneLog : public Subsystem {
 public:
  void SceneBuilt() override { g_scenes.push_back(Engine::Current().scene().name()); }
};

std::string Array(const std::vector<std::string>& encoded) {
  std::string out = "[";
  for (std::size_t i = 0; i < encoded.size(); ++i) out += (i ? ", " : "") + encoded[i];
  return out + "]";
}

std::string RunsSection() {
  std::vector<std::string> runs;
  for (const LedgerRun& r : RunLedger::runs) {
    if (!r.closed) continue;  // still in the match when the game stopped: its income is not known
    JsonObject run;
    run.AddInt("fee", r.fee);
    std::vector<std::string> boosters;
    if (r.speed) boosters.push_back(JsonString("speed"));
    if (r.energy) boosters.push_back(JsonString("energy"));
    if (r.photo) boosters.push_back(JsonString("photo"));
    if (r.coat) boosters.push_back(JsonString("coat"));
    run.Add("boosters", Array(boosters));
    run.AddInt("income", r.income);
    run.AddInt("dailyReward", r.dailyReward);
    run.Add("finished", r.finished ? "true" : "false");
    run.Add("retry", r.retry ? "true" : "false");
    std::vector<std::string> raised;
    for (const std::string& a : r.achievements) raised.push_back(JsonString(a));
    run.Add("achievements", Array(raised));
    runs.push_back(run.Encode());
  }
  return Array(runs);
}

std::string MoneySection() {
  JsonObject money;
  // With no recorded start, the money saved now stands in, so start and end come out equal.
  const long long start = RunLedger::moneyAtStart.value_or(Prefs::GetInt(keys::Money));
  // For example, start 100, earlier rewards 20 and hats 30 give 90; a closed run with income 50,
  // daily reward 5 and fee 10 makes it 135.
  long long expected = start + RunLedger::earlierDailyRewards - RunLedger::spentOnHats;
  for (const LedgerRun& r : RunLedger::runs)
    if (r.closed) expected += r.income + r.dailyReward - r.fee;
  money.AddInt("start", start);
  money.AddInt("end", Prefs::GetInt(keys::Money));
  money.AddInt("earlierDailyRewards", RunLedger::earlierDailyRewards);
  money.AddInt("hats", RunLedger::spentOnHats);
  money.AddInt("fromRuns", expected);
  return money.Encode();
}

}  // namespace

void InstallRoadReport(Engine& engine) {
  g_scenes.clear();
  RunLedger::Clear();
  engine.AddSystem(std::make_unique<SceneLog>());
  // Registered sections stay for the whole process, so adding them again would repeat their keys
  // in the report.
  static bool added = false;
  if (added) return;
  added = true;
  AddReportSection("scenes", [] {
    std::vector<std::string> names;
    for (const std::string& s : g_scenes) names.push_back(JsonString(s));
    return Array(names);
  });
  AddReportSection("runs", RunsSection);
  AddReportSection("money", MoneySection);
}

}  // namespace pr::app
