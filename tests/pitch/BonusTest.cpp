/*
 * Steps the engine through two pickup effects: a bonus that removes itself when its lifetime is
 * up, and a pop that scales an object from nothing each time it is activated.
 */
#include <gtest/gtest.h>

#include "pitch/Bonus.h"
#include "pitch/BonusPop.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class BonusTest : public test::EngineFixture {};

TEST_F(BonusTest, ABonusWithALifetimeDestroysItselfOnceItIsUp) {
  GameObject* thing = nullptr;
  Load([&](Scene& s) {
    thing = &s.CreateObject("Thing");
    thing->AddComponent<Bonus>().timespawn = 1;
  });
  // The Ref turns false once the object is destroyed, so it can still be tested when the raw
  // pointer is stale.
  Ref<GameObject> alive = thing;
  StepSeconds(0.95f);
  EXPECT_TRUE(alive);
  StepSeconds(0.1f);
  EXPECT_FALSE(alive);
}

TEST_F(BonusTest, APopSwellsFromNothingPastItsSizeAndSettlesEachTimeItIsShown) {
  EXPECT_FLOAT_EQ(BonusPop::ScaleAt(0, 0.25f), 0);
  EXPECT_FLOAT_EQ(BonusPop::ScaleAt(0.6f, 0.25f), 1.25f);
  EXPECT_FLOAT_EQ(BonusPop::ScaleAt(1, 0.25f), 1);
  GameObject* coin = nullptr;
  Load([&](Scene& s) {
    coin = &s.CreateObject("Coin");
    coin->transform().localScale = {2, 2, 2};
    coin->AddComponent<BonusPop>();
    coin->SetActive(false);
  });
  // The second pass shows that the pop restarts and again settles at 2, not at a scale left over
  // from the first.
  for (int show = 0; show < 2; ++show) {
    coin->SetActive(true);
    EXPECT_LT(coin->transform().localScale.x, 0.1f) << "show " << show;
    Step(6);
    EXPECT_GT(coin->transform().localScale.x, 2.0f) << "show " << show;
    Step(6);
    EXPECT_FLOAT_EQ(coin->transform().localScale.x, 2) << "show " << show;
    coin->SetActive(false);
  }
}

}  // namespace
}  // namespace pr
