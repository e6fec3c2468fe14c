/*
 * Checks the panel that ends a run: how it writes the time, and that it appears, stops the player
 * and clears the pitch once the registry's health falls below zero.
 */
#include "run/RunOverPanel.h"

#include "run/StewardFixture.h"

namespace pr::test {
namespace {

TEST(RunOverPanelTime, WritesMinutesAndSecondsWithTwoDigits) {
  struct Case {
    double seconds;
    const char* want;
  };
  // Fractions are cut, not rounded, so 9.99 gives 00:09. Whole hours drop out, so 3600 reads
  // 00:00, as does a negative time.
  for (Case c : {Case{0, "00:00"}, Case{9.99, "00:09"}, Case{65.5, "01:05"}, Case{3599.9, "59:59"}, Case{3600, "00:00"},
                 Case{-3, "00:00"}}) {
    EXPECT_EQ(RunOverPanel::MinutesSeconds(c.seconds), c.want) << c.seconds;
  }
}

class RunOver : public StewardFixture {};

TEST_F(RunOver, ShowsOnlyOnceTheRunIsOver) {
  Build(0, [](Scene& scene) {
    GameObject& panel = scene.CreateObject("panel");
    GameObject& hud = scene.CreateObject("hud");
    RunOverPanel& p = scene.CreateObject("holder").AddComponent<RunOverPanel>();
    p.hud = &hud;
    p.spawner = &scene.CreateObject("spawner");
    p.registry = scene.FindObjectOfType<EnemyCount>(true);
    p.panel = &panel;
  });
  GameObject* panel = scene().FindIncludingInactive("panel");
  Step(30);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(player->end);
  registry->health = -1;
  Step(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(player->end) << "the player stops scoring";
  EXPECT_EQ(scene().FindIncludingInactive("spawner"), nullptr) << "no more stewards come";
  EXPECT_FALSE(scene().FindIncludingInactive("hud")->activeSelf()) << "the run's elements go";
  // Thirty frames before the end plus one of the two after it make 31; the last frame no longer
  // counts.
  EXPECT_NEAR(EnemyCount::runTime, 31 / 30.0, 1e-3) << "the run's time stops at the end";
}

}  // namespace
}  // namespace pr::test
