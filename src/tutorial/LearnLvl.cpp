/*
 * Each frame gathers the tally, the player and the capture registry into plain facts, and a pure
 * function turns them into a verdict: the stage to show, a restart, or completion. Completion wins
 * over a restart and sets `load`, which stops both the checks and any restart that fires later.
 */
#include "tutorial/LearnLvl.h"

#include <algorithm>

#include "core/ComClass.h"
#include "core/Diction.h"
#include "core/LevelLoading.h"
#include "core/PointCounter.h"
#include "core/RunFeeds.h"
#include "core/SavedKeys.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "player/Player.h"
#include "run/EnemyCount.h"

namespace pr {

LearnLvl::Verdict LearnLvl::Rules(int lvl, const Facts& facts, int stage) {
  Verdict v;
  v.stage = stage;
  switch (lvl) {
    case 0:
      if (facts.withflag) v = {1, false, true};
      break;
    case 1:
      if (facts.health <= 0) v.restart = true;
      if (facts.kills >= 1) v.stage = 1;
      // Assigning the whole verdict also clears a restart set above: two kills with health at 0
      // still complete the lesson.
      if (facts.kills >= 2) v = {1, false, true};
      break;
    case 2:
      if (facts.stars >= 1) v.stage = 1;
      if (facts.stars >= 2) v = {2, false, true};
      break;
    case 3:
      if (facts.health <= 0) v.restart = true;
      if (facts.goals >= 1) v = {1, false, true};
      break;
    default:
      break;
  }
  return v;
}

std::string LearnLvl::NextScene(int lvl) {
  if (lvl >= 3) return "MainMenu";
  // Lesson 0 leads to "Study2" and lesson 2 to "Study4"; a negative number counts as lesson 0.
  return "Study" + std::to_string(std::max(lvl, 0) + 2);
}

void LearnLvl::Start() {
  player = FindObjectOfType<Player>();
  enemy = FindObjectOfType<EnemyCount>();
}

void LearnLvl::Update() {
  if (load) return;
  if (PointCounter::cones > 0) WrongWay();
  Facts facts;
  facts.withflag = player && player->withflag;
  // Without a registry the bar reads 10, so health causes no restart.
  facts.health = enemy ? enemy->health : 10;
  facts.kills = PointCounter::kills;
  facts.stars = PointCounter::stars;
  facts.goals = PointCounter::goals;
  const Verdict v = Rules(lvl, facts, stage);
  stage = v.stage;
  if (v.complete) {
    load = true;
    LoadLvl(NextScene(lvl));
  } else if (v.restart && !IsScheduled("RestartLvl")) {
    Schedule("RestartLvl", 0, [this] { RestartLvl(); });
  }
}

void LearnLvl::WrongWay() {
  if (!wrongWay) {
    wrongWay = true;
    const std::string lang = Prefs::GetString(keys::Settings_Lang);
    RunFeeds::AddComment(Diction::TextIn(lang == "ru" ? "ru" : "en", "lessonWrongWay"), comment::red);
  }
  // The first cone sets the clock: a later one must not push the restart back.
  if (!IsScheduled("RestartLvl")) Schedule("RestartLvl", kWrongWayDelay, [this] { RestartLvl(); });
}

void LearnLvl::RestartLvl() {
  if (load) return;
  Scenes::Load(Scenes::ActiveIndex());
}

void LearnLvl::LoadLvl(std::string name) {
  // A cone and the goal can come in the same frame, so the restart WrongWay has just scheduled is
  // dropped here.
  CancelScheduled("RestartLvl");
  Ref<Slider> bar = slider;
  StartRoutine(LoadWithTutorialProgress(std::move(name), loadScreen,
                                        [bar](float value) { if (bar) bar->value = value; }),
               "LoadLvl");
}

}  // namespace pr
