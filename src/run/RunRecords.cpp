/*
 * Static fields outlive a scene, so without this reset a new run would begin with the last one's
 * tally, time and flags. The function assigns or clears them class by class.
 */
#include "run/RunRecords.h"

#include "core/BonusCounts.h"
#include "core/PointCounter.h"
#include "core/RunFeeds.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"
#include "run/StartCinematic.h"

namespace pr {

void ResetRunRecords(KeepBoosters boosters) {
  PointCounter::ResetTally();
  BonusCounts::Reset();
  RunFeeds::comments.clear();
  RunFeeds::madness.clear();
  // Only `No`, the default, clears the four boosters; `Yes` carries the menu's choice into the
  // match.
  if (boosters == KeepBoosters::No) UIMainMenu::coat = UIMainMenu::photo = UIMainMenu::energy = UIMainMenu::speed = false;
  Player::speed = Player::kProgramStartSpeed;
  JoystickPlayer::move = false;
  EnemyCount::runTime = 0;
  EnemyCount::runOver = false;
  StartCinematic::cinematic_on = false;
  PrisonBar::lastPayout = RunPayout{};
  PrisonBar::paid = PrisonBar::revealed = false;
  LevelStart::stages.clear();
  LevelStart::phases.clear();
}

}  // namespace pr
