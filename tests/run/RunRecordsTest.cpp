/*
 * Fills the static records of a run with leftovers and checks that ResetRunRecords clears them.
 * They belong to several classes and outlive a scene, so the next run would otherwise start with
 * them. The four boosters are the exception and survive if the caller asks.
 */
#include "run/RunRecords.h"

#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "meta/UIMainMenu.h"
#include "pitch/CommentSystem.h"
#include "pitch/MoneyMaddnessScale.h"
#include "player/JoystickPlayer.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/StartCinematic.h"

namespace pr {
namespace {

/// Every run record as a long boosted run leaves it.
void Dirty() {
  PointCounter::kills = 9;
  PointCounter::madness = true;
  CommentSystem::AddComment("left over", comment::red);
  MoneyMaddnessScale::AddMaddnessPoints(3);
  UIMainMenu::coat = UIMainMenu::photo = UIMainMenu::energy = UIMainMenu::speed = true;
  Player::speed = 13;
  JoystickPlayer::move = true;
  EnemyCount::runTime = 80;
  EnemyCount::runOver = true;
  StartCinematic::cinematic_on = true;
}

TEST(RunRecords, ResetLeavesNothingOfTheLastRunAndKeepsBoostersOnlyWhenAsked) {
  for (KeepBoosters keep : {KeepBoosters::No, KeepBoosters::Yes}) {
    // Repeated for each mode, because the reset before it has already cleared everything.
    Dirty();
    ResetRunRecords(keep);
    const bool boosted = keep == KeepBoosters::Yes;
    EXPECT_EQ(PointCounter::kills, 0);
    EXPECT_FALSE(PointCounter::madness);
    EXPECT_TRUE(CommentSystem::com.empty());
    EXPECT_TRUE(MoneyMaddnessScale::values.empty());
    // Dirty turns all four boosters on, so the expected value is simply whether they were to be
    // kept.
    EXPECT_EQ(UIMainMenu::coat, boosted);
    EXPECT_EQ(UIMainMenu::photo, boosted);
    EXPECT_EQ(UIMainMenu::energy, boosted);
    EXPECT_EQ(UIMainMenu::speed, boosted);
    EXPECT_EQ(Player::speed, Player::kProgramStartSpeed);
    EXPECT_FALSE(JoystickPlayer::move);
    EXPECT_EQ(EnemyCount::runTime, 0);
    EXPECT_FALSE(EnemyCount::runOver);
    EXPECT_FALSE(StartCinematic::cinematic_on) << "in play until an intro starts";
  }
  // Run once more because the last pass kept the boosters, which would otherwise reach later
  // tests.
  ResetRunRecords();
}

}  // namespace
}  // namespace pr
