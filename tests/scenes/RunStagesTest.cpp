// The run's stages in the real match, headless: the intro hands over, the gauge it seeds opens the
// first phase when stunts top it up, and that phase's tackler reaches the player.
#include <gtest/gtest.h>

#include "core/PointCounter.h"
#include "pitch/MoneyMaddnessScale.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Slider.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class RunStagesMatch : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    Load(scenes::BuildFootballLvl);
    Step();
    registry = scene().FindObjectOfType<EnemyCount>();
    // Health still falls with this set; the test relies on that to notice the tackler's hit.
    registry->immortal = true;
    stages = scene().FindObjectOfType<LevelStart>();
    gauge = scene().FindObjectOfType<MoneyMaddnessScale>();
  }
  EnemyCount* registry = nullptr;
  LevelStart* stages = nullptr;
  MoneyMaddnessScale* gauge = nullptr;
};

TEST_F(RunStagesMatch, TheGaugeSeededByTheIntroOpensThePhaseAndItsTacklerReachesThePlayer) {
  // Makes sure the intro really was running, so the loop after it is not skipped unnoticed.
  ASSERT_TRUE(StartCinematic::cinematic_on);
  for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();
  ASSERT_FALSE(StartCinematic::cinematic_on);
  StepSeconds(5);
  const float seeded = gauge->slider->value;
  // The opening points alone must leave the gauge short of a phase, so that the goal below is what
  // opens it.
  EXPECT_GE(seeded, 61);
  EXPECT_LE(seeded, 71.1f);
  EXPECT_FALSE(PointCounter::madness);
  MoneyMaddnessScale::AddMaddnessPoints(50);  // a first goal
  for (int i = 0; i < 30 * 10 && !PointCounter::madness; ++i) Step();
  ASSERT_TRUE(PointCounter::madness);
  EXPECT_EQ(PointCounter::game_stage, 1);
  // At least 61 seeded plus 50 would make 111 or more, yet the slider must read 101 as the phase
  // opens: the surplus does not show on it.
  EXPECT_NEAR(gauge->slider->value, 101, 0.01f);
  EXPECT_FALSE(stages->scoreTV->activeSelf());
  ASSERT_TRUE(stages->matador->activeInHierarchy());
  // Adds health and coat together, so a hit counts whichever of the two it takes from.
  const float before = registry->health + registry->coat_health;
  for (int i = 0; i < 30 * 19 && registry->health + registry->coat_health >= before; ++i) Step();
  EXPECT_LT(registry->health + registry->coat_health, before) << "the tackler came over and went in";
  // Waits a whole phase length from here, so the phase is over however early the hit came.
  StepSeconds(20);
  EXPECT_FALSE(PointCounter::madness) << "the first phase lasts 20 s";
  // Asserted before the first entry is read, since indexing an empty list is undefined.
  ASSERT_FALSE(LevelStart::phases.empty());
  EXPECT_EQ(LevelStart::phases[0].stage, 1);
}

}  // namespace
}  // namespace pr
