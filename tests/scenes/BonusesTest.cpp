// The bonuses' area of the match, headless: what the scene holds and the player picking bonuses up
// by running into them, through the physics world's triggers as in play.
#include <gtest/gtest.h>

#include "core/BonusCounts.h"
#include "core/PointCounter.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "player/Player.h"
#include "run/EnemyGenerator.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// Loads the match without a renderer, places bonuses in the player's path and steers him into them
// with the virtual joystick. The pick-up is then read from the bonus object, which is hidden, and
// from the static counters.
class BonusesTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<InputSystem>());
    Load(scenes::BuildFootballLvl);
    Step();
    spawner = scene().FindObjectOfType<BonusSpawnSystem>();
    player = scene().FindObjectOfType<Player>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_NE(player, nullptr);
    // Stopped so that newly generated enemies do not disturb the run.
    scene().FindObjectOfType<EnemyGenerator>()->stop = true;
  }
  void TearDown() override {
    // The virtual input is static, so a joystick still pushed when a test ends would carry over
    // into the next one.
    VirtualController::ReleaseAll();
    EngineFixture::TearDown();
  }
  BonusSpawnSystem* spawner = nullptr;
  Player* player = nullptr;
};

TEST_F(BonusesTest, TheMatchPoolsEveryBonusHiddenWithItsKindsTag) {
  // A kind is an index from 0 to 3, and the tags stand in that order.
  const std::array<const char*, 4> tags{"BonusEnergy", "BonusStun", "BonusHealth", "BonusMoney"};
  int made = 0;
  for (int k = 0; k < 4; ++k)
    for (const Ref<GameObject>& g : spawner->Pool(k)) {
      ASSERT_TRUE(g);
      EXPECT_EQ(g->tag, tags[k]);
      EXPECT_FALSE(g->activeSelf());
      ++made;
    }
  EXPECT_EQ(made, 380);
}

TEST_F(BonusesTest, RunningIntoABonusPicksItUpWhateverItsKind) {
  // With the spawner stopped, it adds no bonuses that could spoil the exact count of one per kind.
  spawner->stop = true;
  for (int k = 0; k < 4; ++k) {
    // Read anew for each kind, because the previous run moved him forward.
    const Vec3 at = player->transform().position();
    GameObject& bonus = *spawner->Pool(k).front();
    bonus.SetActive(true);
    bonus.transform().SetPosition({at.x, BonusSpawnSystem::kHeight, at.z + 3});
    const int picked = BonusCounts::picked[static_cast<std::size_t>(k)];
    VirtualController::SetJoystick({0, 1});
    StepSeconds(1);
    VirtualController::SetJoystick({0, 0});
    StepSeconds(0.2f);
    EXPECT_FALSE(bonus.activeSelf()) << "kind " << k;
    EXPECT_EQ(BonusCounts::picked[static_cast<std::size_t>(k)], picked + 1) << "kind " << k;
  }
  // One bonus of each kind was taken, so these are exactly 1; for money only a gain is required.
  EXPECT_EQ(PointCounter::speed_bonus, 1);
  EXPECT_EQ(PointCounter::fireworks, 1);
  EXPECT_EQ(PointCounter::health_bonus, 1);
  EXPECT_GT(PointCounter::bonusMoney, 0);
}

}  // namespace
}  // namespace pr
