/*
 * Runs the bonus spawner on simple templates and counts what is visible in its four pools. Kinds
 * are indexes 0 to 3: energy, stun, health and money. A batch starts when the spawner's timer
 * passes timespawn; it draws kinds at random and shows objects already in the pools, each of which
 * moves to the back of its queue. Money(true) and Money(false) work differently, walking the money
 * pool one object a frame while `stop` holds batches off. Expected numbers therefore depend on
 * exact frame counts, and the shared random seed and BonusCounts are reset for each test.
 */
#include <gtest/gtest.h>

#include "core/BonusCounts.h"
#include "pitch/BonusSpawnSystem.h"
#include "platform/math/Random.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

/// A spawner with bare templates: one tagged, inactive object per kind.
class BonusSpawnSystemTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A fixed seed makes the draws repeat from run to run.
    Random::Seed(3);
    BonusCounts::Reset();
    Load([this](Scene& s) {
      GameObject& o = s.CreateObject("BonusSpawnSystem");
      spawner = &o.AddComponent<BonusSpawnSystem>();
      spawner->bonus = Template("BonusEnergy");
      spawner->bonus2 = Template("BonusStun");
      spawner->bonus3 = Template("BonusHealth");
      spawner->bonus4 = Template("BonusMoney");
      spawner->timespawn = 1000;  // no batch unless a test asks for one
    });
  }
  // Returns a maker that the spawner calls to fill a pool. It keeps only the pointer to the tag,
  // so the text must outlive it, as the string literals used here do. The name "bonus" is a
  // placeholder: pooled objects get names such as b_e0.
  static Prefab Template(const char* tag) {
    return [tag](Scene& s) -> GameObject& {
      GameObject& g = s.CreateObject("bonus");
      g.tag = tag;
      g.SetActive(false);
      return g;
    };
  }
  int Showing(int kind) {
    int n = 0;
    for (const Ref<GameObject>& g : spawner->Pool(kind)) n += g && g->activeSelf() ? 1 : 0;
    return n;
  }
  /// Sets the stage values and runs the one frame whose timer passes the interval.
  void Batch(int min, int max, int count) {
    spawner->random_min = min;
    spawner->random_max = max;
    spawner->bonusesAtOneTime = count;
    // Puts the timer right at the interval, so the next frame's time takes it over and exactly one
    // batch runs.
    spawner->time = spawner->timespawn;
    Step();
  }

  BonusSpawnSystem* spawner = nullptr;
};

TEST_F(BonusSpawnSystemTest, PoolsAreMadeOnceHiddenAndNamedByPoolAndIndex) {
  const std::array<int, 4> sizes{10, 10, 10, 350};
  // The names are not uniform: stun and health have a hyphen before the index, energy and money do
  // not.
  const std::array<const char*, 4> first{"b_e0", "b_s-0", "b_h-0", "b_m0"};
  const std::array<const char*, 4> last{"b_e9", "b_s-9", "b_h-9", "b_m349"};
  const std::array<const char*, 4> tags{"BonusEnergy", "BonusStun", "BonusHealth", "BonusMoney"};
  for (int k = 0; k < 4; ++k) {
    auto& pool = spawner->Pool(k);
    ASSERT_EQ(static_cast<int>(pool.size()), sizes[k]) << tags[k];
    EXPECT_EQ(pool.front()->name, first[k]);
    EXPECT_EQ(pool.back()->name, last[k]);
    EXPECT_EQ(pool.front()->tag, tags[k]);
    EXPECT_EQ(Showing(k), 0);
  }
  // Counted once the pools are full, so an object created by the batch of 20 would show up as a
  // difference.
  const std::size_t objects = scene().objectCount();
  Batch(0, 4, 20);
  EXPECT_EQ(scene().objectCount(), objects) << "spawning re-uses, never creates";
}

TEST_F(BonusSpawnSystemTest, ABatchShowsItsCountOfTheStagesKindsOnThePitch) {
  struct Case {
    const char* what;
    int min, max, count;
    std::array<int, 4> showing;  // at most, per kind
  };
  // The upper bound is left out of the draw: 0 to 3 gives kinds 0, 1 and 2, and 3 to 4 gives money
  // alone. The counts stay within the smallest pool that can be drawn, 9 of 10, so no object is
  // shown twice and the number visible equals the count.
  for (const Case c : {Case{"no bonuses a batch", 0, 3, 0, {0, 0, 0, 0}},
                       Case{"regular stages draw no money", 0, 3, 9, {9, 9, 9, 0}},
                       Case{"madness stages draw only money", 3, 4, 12, {0, 0, 0, 12}},
                       Case{"one kind only", 1, 2, 4, {0, 4, 0, 0}}}) {
    // The counts add up over batches, so they are cleared to match what this case alone shows.
    BonusCounts::Reset();
    Batch(c.min, c.max, c.count);
    int shown = 0;
    for (int k = 0; k < 4; ++k) {
      EXPECT_LE(Showing(k), c.showing[k]) << c.what << ", kind " << k;
      EXPECT_EQ(BonusCounts::appeared[k], Showing(k)) << c.what << ", kind " << k;
      shown += Showing(k);
    }
    EXPECT_EQ(shown, c.count) << c.what;
    EXPECT_LT(spawner->time, 0.1f) << c.what << ": the timer restarts after every interval";
    for (const Ref<GameObject>& g : spawner->Pool(0)) {
      if (!g->activeSelf()) continue;
      const Vec3 p = g->transform().position();
      EXPECT_FLOAT_EQ(p.y, 0.8f);
      EXPECT_TRUE(p.x >= -66 && p.x <= 66 && p.z >= -50 && p.z <= 47) << c.what;
    }
    // Just past the 20-second life, so the next case starts with nothing visible. The interval of
    // 1000 keeps another batch from starting during the wait.
    StepSeconds(20.1f);  // all hidden again
  }
}

TEST_F(BonusSpawnSystemTest, APoolIsUsedInRotationSoABatchLargerThanItMovesAShownBonusAgain) {
  // Ten draws show b_e0 to b_e9 and the eleventh takes b_e0 again. So 10 are visible while 11
  // appearances are counted, and b_e1 is left at the front.
  Batch(0, 1, 11);
  EXPECT_EQ(Showing(0), 10);
  EXPECT_EQ(BonusCounts::appeared[kBonusEnergy], 11);
  EXPECT_EQ(spawner->speedPool.front()->name, "b_e1") << "b_e0 went to the back twice";
  EXPECT_EQ(spawner->speedPool.back()->name, "b_e0");
  EXPECT_EQ(spawner->speedPool.size(), 10u);
}

TEST_F(BonusSpawnSystemTest, ARegularBonusHides20SecondsAfterItAppeared) {
  Batch(2, 3, 1);
  // A bonus goes to the back of its queue when shown, so the back is the one this batch chose.
  GameObject& hotdog = *spawner->healthPool.back();
  EXPECT_TRUE(hotdog.activeSelf());
  StepSeconds(19.9f);
  EXPECT_TRUE(hotdog.activeSelf());
  StepSeconds(0.15f);
  EXPECT_FALSE(hotdog.activeSelf());
}

TEST_F(BonusSpawnSystemTest, AnEarlierTimerHidesAReusedBonusEarly) {
  Batch(0, 1, 1);
  GameObject& drink = *spawner->speedPool.back();  // b_e0
  StepSeconds(11);
  // The queue now begins with b_e1, so nine others go first. Showing b_e0 again does not cancel
  // its first timer: at 11 + 8.8 = 19.8 s it is still visible, and 0.3 s later it is hidden.
  Batch(0, 1, 10);  // the tenth of these takes b_e0 again, 11 s after its first show
  EXPECT_EQ(&*spawner->speedPool.back(), &drink);
  StepSeconds(8.8f);
  EXPECT_TRUE(drink.activeSelf());
  StepSeconds(0.3f);  // 20 s after its first show, 9 s after its second
  EXPECT_FALSE(drink.activeSelf());
}

TEST_F(BonusSpawnSystemTest, TheFloodShowsOneMoneyBonusAFrameAndHoldsBatchesOff) {
  spawner->random_min = 0;
  spawner->random_max = 3;
  spawner->bonusesAtOneTime = 5;
  // So short that batches would come within a few frames if the flood did not hold them off.
  spawner->timespawn = 0.1f;
  spawner->Money(true);
  EXPECT_TRUE(spawner->stop);
  EXPECT_EQ(Showing(kBonusMoney), 1) << "the first shows at once";
  for (int frame = 1; frame <= 5; ++frame) {
    Step();
    EXPECT_EQ(Showing(kBonusMoney), 1 + frame) << "frame " << frame;
  }
  // 1 at once, 5 in the loop and 343 here make 349. One more frame shows the last, and another is
  // needed before `stop` drops.
  Step(343);
  EXPECT_EQ(Showing(kBonusMoney), 349);
  EXPECT_TRUE(spawner->stop);
  Step();
  EXPECT_EQ(Showing(kBonusMoney), 350);
  Step();
  EXPECT_FALSE(spawner->stop);
  EXPECT_EQ(Showing(kBonusEnergy) + Showing(kBonusStun) + Showing(kBonusHealth), 0) << "no batch meanwhile";
  EXPECT_EQ(spawner->moneyPool.front()->name, "b_m0") << "the flood leaves the pool's order alone";

  // Set by hand to keep batches from running during the 25 seconds, as the interval is still 0.1.
  spawner->stop = true;  // flooded money has no 20-second timer
  StepSeconds(25);
  EXPECT_EQ(Showing(kBonusMoney), 350);
}

TEST_F(BonusSpawnSystemTest, TheClearingHidesOneMoneyBonusAFrameInQueueOrder) {
  spawner->Money(true);
  // The flood needs 349 frames after its first bonus and one more to finish; the other two are
  // spare.
  Step(352);
  spawner->Money(false);
  EXPECT_TRUE(spawner->stop);
  // The clearing hides its first bonus within the call. Three frames later four are hidden,
  // indexes 0 to 3, and 346 more frames empty the pool. `stop` drops on the frame after that.
  EXPECT_EQ(Showing(kBonusMoney), 349);
  EXPECT_FALSE(spawner->moneyPool[0]->activeSelf());
  EXPECT_TRUE(spawner->moneyPool[1]->activeSelf());
  Step(3);
  EXPECT_EQ(Showing(kBonusMoney), 346);
  EXPECT_FALSE(spawner->moneyPool[3]->activeSelf());
  EXPECT_TRUE(spawner->moneyPool[4]->activeSelf());
  Step(346);
  EXPECT_EQ(Showing(kBonusMoney), 0);
  Step();
  EXPECT_FALSE(spawner->stop);
}

TEST_F(BonusSpawnSystemTest, AClearingDuringTheFloodRunsBesideItOneBonusAFrameEach) {
  spawner->Money(true);
  // 101 are visible after these frames, and the clearing hides one at once, leaving 100. Over the
  // next 200 frames each side moves on by 200, so the gap stays at 100. The flood then runs out of
  // pool and the clearing catches up, finishing on the last of the 150 frames.
  Step(100);
  spawner->Money(false);  // the phase closed while its flood still runs
  Step(200);
  EXPECT_TRUE(spawner->stop);
  EXPECT_EQ(Showing(kBonusMoney), 100) << "the flood is 100 bonuses ahead of the clearing";
  Step(150);
  EXPECT_EQ(Showing(kBonusMoney), 0) << "the clearing walked the whole pool after the flood";
  EXPECT_FALSE(spawner->stop);
}

}  // namespace
}  // namespace pr

namespace pr {
namespace {

// The first batch can draw only -2 or -1 and the second only 4 to 8, all outside 0 to 3. Such a
// draw shows nothing and is not replaced by a valid kind.
TEST_F(BonusSpawnSystemTest, KindsOutsideThePoolsAreSkippedInsteadOfReadPastThem) {
  Batch(-2, 0, 5);
  Batch(4, 9, 5);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Showing(k), 0);
}

}  // namespace
}  // namespace pr
