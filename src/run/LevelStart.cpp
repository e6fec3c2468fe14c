/*
 * Lays out the start of a run and then moves it through numbered stages. Update() advances a clock
 * that picks the even stages, which tune the bonus and steward spawners; the odd stages 1, 3, 5
 * and 7 open money phases. While PointCounter::madness is set the clock keeps running but changes
 * no stage. CloseMoneyMaddnessUI() ends a phase, whether scheduled or called early, banks its
 * money, starts the steward burst and returns to an even stage.
 */
#include "run/LevelStart.h"

#include "core/PointCounter.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"

namespace pr {

std::vector<std::pair<float, int>> LevelStart::stages;
std::vector<LevelStart::Phase> LevelStart::phases;

namespace {

constexpr const char* kCloseName = "CloseMoneyMaddnessUI";

std::string MoneyText(int money) { return std::to_string(money) + "$"; }

}  // namespace

const std::vector<int>& LevelStart::NormalList() {
  static const std::vector<int> list{1, 10, 25, 25, 25, 25, 25, 30, 30, 30, 35, 50, 50, 100, 200};
  return list;
}

const std::vector<int>& LevelStart::LateList() {
  // The amounts of NormalList() without the 1.
  static const std::vector<int> list{10, 25, 25, 25, 25, 25, 30, 30, 30, 35, 50, 50, 100, 200};
  return list;
}

const std::vector<int>& LevelStart::MadnessList() {
  static const std::vector<int> list{1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 5,  5,  5,  5,
                                     5, 10, 10, 10, 10, 10, 25, 25, 50};
  return list;
}

float LevelStart::EntryPoint(float draw) {
  // Keeps the entry at least 20 from the centre line on x: a draw of 7 becomes 22, -3 becomes -22,
  // and 35 stays as it is.
  if (draw >= -20 && draw <= 20) return draw >= 0 ? 22.0f : -22.0f;
  return draw;
}

// Passes over the carriers again and again until `count` stars hang or no carrier is free, so the
// result can be lower than `count`. A carrier has at most one star.
int LevelStart::HangStars(std::vector<StarCarrier>& carriers, int count, Scene& scene, const Prefab& star) {
  int hung = 0;
  auto freeCarriers = [&] {
    int n = 0;
    for (const StarCarrier& c : carriers)
      if (c.transform && !c.hasStar()) ++n;
    return n;
  };
  // With no free footballer left, further passes could never end.
  while (count > 0 && freeCarriers() > 0) {
    for (StarCarrier& carrier : carriers) {
      if (!carrier.transform || carrier.hasStar()) continue;
      // Draws 0 to 5 out of 0 to 99 succeed, a 6 in 100 chance per carrier and pass, which spreads
      // the stars instead of favouring the front of the list.
      if (Random::Range(0, 100) > 5) continue;
      GameObject& made = star ? scene.Instantiate(star, {}, {}, carrier.transform) : scene.CreateObject("Star", carrier.transform);
      made.name = "Star";
      made.transform().localPosition = {0, kStarHeight, 0};
      made.SetActive(true);
      carrier.give(made);
      ++hung;
      if (--count == 0) break;
    }
  }
  return hung;
}

void LevelStart::Start() {
  moneyMaddness = 0;
  start_position = EntryPoint(Random::Range(-60.0f, 60.0f));
  // All three get the same x and keep their own y and z, so the camera and the cinematic stay
  // lined up with the player.
  for (const Ref<GameObject>& moved : {cam, player, cinematic}) {
    if (!moved) continue;
    Vec3 p = moved->transform().position();
    p.x = start_position;
    moved->transform().SetPosition(p);
  }
  const float ballX = Random::Range(-53.0f, 53.0f);
  const float ballZ = Random::Range(-30.0f, 30.0f);
  if (ball) ball->transform().SetPosition({ballX, 5, ballZ});
  // The upper bound is exclusive, so 6 or 7 stars.
  const int count = Random::Range(6, 8);
  if (footballers) {
    std::vector<StarCarrier> carriers = footballers();
    HangStars(carriers, count, gameObject().scene(), star);
  }
}

void LevelStart::Update() {
  // The label is rebuilt only when the amount has changed.
  if (moneyMaddness != PointCounter::madnessMoney) {
    moneyMaddness = PointCounter::madnessMoney;
    if (moneyMaddnesTEXT) moneyMaddnesTEXT->text = MoneyText(moneyMaddness);
  }
  time += Time::Delta();
  if (time > kSecondStageAt) nstage = 2;
  // Comes after the second-stage test so that the later stage wins once both times have passed.
  // `final` is set by stage 7 and turns stage 4 into 6.
  if (time > kLateStageAt) nstage = final ? 6 : 4;
  if (PointCounter::madness) return;  // the timeline never interrupts a phase
  if (current_game_stage == nstage) return;
  current_game_stage = nstage;
  PointCounter::game_stage = nstage;
  StageChange(nstage);
}

// Applies one stage and logs it with the current time. Settings a case does not mention carry over
// from the stage before, so the order in which stages arrive matters.
void LevelStart::StageChange(int stage) {
  stages.emplace_back(time, stage);
  BonusSpawnSystem* b = bonus.get();
  EnemyGenerator* e = enemyGenerator.get();
  auto tuneBonus = [b](int min, int max, float interval, int atOnce) {
    if (!b) return;
    b->random_min = min;
    b->random_max = max;
    b->timespawn = interval;
    b->bonusesAtOneTime = atOnce;
  };
  switch (stage) {
    case 0:
      PointCounter::game_stage = 0;
      tuneBonus(0, 3, 5, 6);
      PointCounter::bonusMoneyValues = NormalList();
      if (e) {
        e->prefabRandom = 2;
        e->prefabRandom_min = 0;
        e->maxEnemys = 15;
      }
      break;
    case 1:
      BringOnTackler(matador.get());
      ShowScoreboard(false);
      ClearPitch(1);
      // Stage 1 opens its phase by hand rather than through OpenPhase(): it lasts 20 seconds and
      // leaves the multiplier labels and the bonus spawn tuning as they are.
      Schedule(kCloseName, 20, [this] { CloseMoneyMaddnessUI(); });
      Show(UImm, true);
      PointCounter::madness = true;
      PointCounter::bonusMoneyValues = MadnessList();
      if (b) b->Money(true);
      mstage = 3;
      RecordPhaseOpened(1);
      break;
    case 2:
      PointCounter::game_stage = 2;
      tuneBonus(0, 4, 6, 6);
      if (e) {
        e->timeRate = 0.8f;
        e->prefabRandom = 3;
      }
      break;
    case 3:
      BringOnTackler(matador2.get());
      ShowScoreboard(false);
      ClearPitch(3);
      OpenPhase("3x", 30, 20);
      mstage = 5;
      RecordPhaseOpened(3);
      break;
    case 4:
    case 6:
      PointCounter::game_stage = stage;
      tuneBonus(0, 4, 7, 4);
      // The fastest timer of the stages, one spawn attempt every 0.2 seconds; the cap on active
      // stewards still applies.
      if (e) e->timeRate = 0.2f;
      break;
    case 5:
      ShowScoreboard(false);
      BringOnTackler(matador3.get());
      ClearPitch(5);
      OpenPhase("5x", 40, 12);
      mstage = 7;
      RecordPhaseOpened(5);
      break;
    case 7:
      // Set before the phase opens, so that its close goes to stage 6.
      final = true;
      PointCounter::madnessX5 = true;
      ShowScoreboard(false);
      BringOnTackler(matador3.get());
      ClearPitch(7);
      OpenPhase("10x", 40, 12);
      RecordPhaseOpened(7);
      break;
    default:
      tuneBonus(0, 3, 5, 2);
      if (e) {
        e->timeRate = 0.5f;
        e->prefabRandom = 3;
        e->prefabRandom_min = 0;
      }
      PointCounter::bonusMoneyValues = LateList();
      break;
  }
}

void LevelStart::ClearPitch(int stage) {
  PointCounter::game_stage = stage;
  // Stops the timer first; it stays off until the burst after the phase has finished and clears
  // `stop`.
  if (EnemyGenerator* e = enemyGenerator.get()) e->stop = true;
  // Tacklers are reached as well; Die() passes over those marked `mat`.
  for (EnemyMove* steward : gameObject().scene().FindObjectsOfType<EnemyMove>()) steward->Die();
}

void LevelStart::OpenPhase(const std::string& label, float length, int bonusCount) {
  // Scheduled under the shared name, which lets an early close cancel it.
  Schedule(kCloseName, length, [this] { CloseMoneyMaddnessUI(); });
  if (BonusSpawnSystem* b = bonus.get()) b->Money(true);
  SetLabels(label);
  Show(UImm, true);
  PointCounter::madness = true;
  PointCounter::bonusMoneyValues = MadnessList();
  if (BonusSpawnSystem* b = bonus.get()) {
    b->random_min = 3;
    b->random_max = 4;
    b->timespawn = 0.5f;
    b->bonusesAtOneTime = bonusCount;
  }
}

void LevelStart::CloseMoneyMaddnessUI() {
  // Closed early (the run ended mid-phase): its own scheduled close must not come again later.
  CancelScheduled(kCloseName);
  Show(UImm, false);
  if (BonusSpawnSystem* b = bonus.get()) b->Money(false);
  // A `closed` below 0 marks a record still open, so a close outside a phase leaves the records
  // alone.
  if (PointCounter::madness && !phases.empty() && phases.back().closed < 0) {
    phases.back().closed = time;
    phases.back().money = PointCounter::madnessMoney;
  }
  // The best amount, like the record above, has to be taken before madnessMoney is zeroed below.
  if (PointCounter::maxMadnessMoney < PointCounter::madnessMoney)
    PointCounter::maxMadnessMoney = PointCounter::madnessMoney;
  if (PointCounter::madnessMoney == 247) PointCounter::magicMadness = true;
  PointCounter::madnessMoney = 0;
  if (moneyMaddnesTEXT) moneyMaddnesTEXT->text = MoneyText(0);
  PointCounter::madness = false;
  PointCounter::bonusMoneyValues = NormalList();
  ShowScoreboard(true);
  // The burst draws only from the third pool while it runs. Stages 2, 4 and 6 leave
  // prefabRandom_min alone, so the stage change below does not disturb that.
  if (enemyGenerator) StartRoutine(EnemyGenerator::GenerateAgentSmithArmy(enemyGenerator), "GenerateAgentSmithArmy");
  if (time > kLateStageAt) StageChange(final ? 6 : 4);
  else StageChange(2);
}

void LevelStart::NormalizeSpawn() {
  if (BonusSpawnSystem* b = bonus.get()) b->timespawn = 40;
}

void LevelStart::BringOnTackler(GameObject* tackler) {
  if (!tackler) return;
  // Read before activation, since afterwards he would look active either way. A tackler already on
  // the pitch is not reset, so his current action goes on; stages 5 and 7 share one tackler, so
  // this can happen.
  const bool wasParked = !tackler->activeSelf();
  tackler->SetActive(true);
  if (!wasParked) return;
  if (EnemyMove* move = tackler->GetComponent<EnemyMove>()) move->Reset();
}

void LevelStart::ShowScoreboard(bool shown) { Show(scoreTV, shown); }

void LevelStart::Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void LevelStart::SetLabels(const std::string& label) {
  if (mmXL) mmXL->text = label;
  if (mmXR) mmXR->text = label;
}

// The -1 marks the phase as open and the 0 is its money; closing the phase fills in both.
void LevelStart::RecordPhaseOpened(int stage) { phases.push_back({stage, time, -1, 0}); }

}  // namespace pr
