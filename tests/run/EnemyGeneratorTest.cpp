/*
 * Checks how stewards are brought onto the pitch from three pools of parked copies, by a timer, as
 * slow starters or in a burst. The spawner is built with its timer stopped, so most tests call
 * GenerateEnemy themselves and look at gen->g, the steward placed last. Tests of the timer clear
 * the stop flag, and the burst clears it when it finishes. Pool membership is read from the
 * copies' names, so those names are part of what the tests depend on.
 */
#include "run/EnemyGenerator.h"

#include "run/StewardFixture.h"

namespace pr::test {
namespace {

/// A steward template as the match has it, small: agent, steward behaviour, stored inactive.
Prefab Template(const char* kind) {
  // A template is a function that builds a steward in whatever scene it is given. It captures kind
  // as a bare pointer, so callers must pass text that lives on, such as a string literal.
  return [kind](Scene& scene) -> GameObject& {
    GameObject& s = scene.CreateObject(kind);
    s.AddComponent<NavMeshAgent>();
    EnemyMove& m = s.AddComponent<EnemyMove>();
    m.speed_min = 5;
    m.speed_max = 7;
    s.SetActive(false);
    return s;
  };
}

class Spawner : public StewardFixture {
 protected:
  void BuildSpawner(std::function<void(EnemyGenerator&)> tune = {}) {
    Build(0, [tune](Scene& scene) {
      GameObject& o = scene.CreateObject("spawner");
      EnemyGenerator& gen = o.AddComponent<EnemyGenerator>();
      gen.en = Template("first");
      gen.en2 = Template("second");
      gen.en3 = Template("third");
      gen.radius = 15;
      gen.stop = true;
      // The caller's changes come last, so they override the values above, including the stop
      // flag.
      if (tune) tune(gen);
    });
    gen = scene().FindObjectOfType<EnemyGenerator>();
  }
  /// Which pool a spawned steward came from: 0, 1 or 2 by its name's stem.
  static int PoolOf(const GameObject& g) {
    // rfind with position 0 tests for a prefix. Names such as en-0 match neither prefix and count
    // as the first pool.
    if (g.name.rfind("en3-", 0) == 0) return 2;
    if (g.name.rfind("en2-", 0) == 0) return 1;
    return 0;
  }
  // Parked copies are inactive and are not found by this search, so the result is the number of
  // stewards in play.
  int Active() { return static_cast<int>(scene().FindObjectsOfType<EnemyMove>().size()); }
  EnemyGenerator* gen = nullptr;
};

TEST_F(Spawner, BuildsThreePoolsOfTwentyParkedCopies) {
  BuildSpawner();
  ASSERT_EQ(gen->enPool.size(), 20u);
  ASSERT_EQ(gen->en2Pool.size(), 20u);
  ASSERT_EQ(gen->en3Pool.size(), 20u);
  EXPECT_EQ(gen->enPool.front()->name, "en-0");
  EXPECT_EQ(gen->en2Pool.back()->name, "en2-19");
  EXPECT_EQ(Active(), 0);
  // The sixty copies exist from the start. Five seconds with a spawn due every tenth of a second
  // must not add an object to the scene.
  std::size_t objects = scene().objectCount();
  gen->stop = false;
  gen->timeRate = 0.1f;
  StepSeconds(5);
  EXPECT_EQ(scene().objectCount(), objects) << "spawning only re-places pooled copies";
}

TEST_F(Spawner, TimerSpawnsWhileActiveCountIsAtMostTheCap) {
  struct Case {
    int active;
    bool wantSpawn;
  };
  // The cap is compared with the count before spawning, so 15 active with a cap of 15 still lets a
  // sixteenth in, and 16 blocks the next.
  for (Case c : {Case{14, true}, Case{15, true}, Case{16, false}}) {
    BuildSpawner([](EnemyGenerator& g) {
      g.timeRate = 0.8f;
      g.maxEnemys = 15;
      g.slowOrder = -1;
    });
    for (int i = 0; i < c.active; ++i) gen->GenerateEnemy();
    ASSERT_EQ(Active(), c.active);
    gen->stop = false;
    // One frame adds about 0.033, which carries the timer past 0.8 in that single step. It returns
    // to 0 even when the cap prevents the spawn.
    gen->t = 0.79f;
    Step();
    EXPECT_EQ(Active(), c.active + (c.wantSpawn ? 1 : 0)) << c.active;
    EXPECT_EQ(gen->t, 0) << "the timer restarts either way";
  }
}

TEST_F(Spawner, EverySlowOrderthSpawnStartsSlowlyBehindFromTheFirstTemplate) {
  BuildSpawner([](EnemyGenerator& g) {
    g.slowOrder = 4;
    g.prefabRandom_min = 2;  // only the third template for normal spawns
    g.prefabRandom = 3;
  });
  std::vector<int> slow;
  for (int spawn = 1; spawn <= 13; ++spawn) {
    gen->GenerateEnemy();
    EnemyMove* m = gen->g->GetComponent<EnemyMove>();
    if (m->slowStart) {
      slow.push_back(spawn);
      // Normal spawns are limited to the third pool here, so a slow starter from the first pool
      // shows that slow spawns ignore the random range.
      EXPECT_EQ(PoolOf(*gen->g), 0);
      EXPECT_EQ(m->agent->speed, EnemyGenerator::kSlowSpeed);
      Vec3 behind = gen->transform().position() - gen->transform().forward() * gen->radius;
      EXPECT_LT(Distance(gen->g->transform().position(), behind), 1e-4f);
    } else {
      EXPECT_EQ(PoolOf(*gen->g), 2);
    }
  }
  // Four normal spawns come before the first slow one, then three between slow ones, which gives
  // 5, 9 and 13.
  EXPECT_EQ(slow, (std::vector<int>{5, 9, 13}));
  EnemyMove* last = gen->g->GetComponent<EnemyMove>();
  // Spawn 13 is a slow one. Its slow start is still on at 2.4 seconds and over at 2.6, when the
  // agent returns to the steward's own speed.
  StepSeconds(2.4f);
  EXPECT_TRUE(last->slowStart);
  StepSeconds(0.2f);
  EXPECT_FALSE(last->slowStart);
  EXPECT_EQ(last->agent->speed, last->basicspeed);
}

TEST_F(Spawner, PoolsAreRingsThatReuseTheLongestUnusedCopy) {
  BuildSpawner([](EnemyGenerator& g) {
    g.slowOrder = -1;
    // The upper end of the range is not included, so the first pool is the sole choice. Its twenty
    // copies are used up by twenty calls, and the 21st moves the first copy again while it is
    // still active, so the count stays at 20.
    g.prefabRandom = 1;
  });
  GameObject* first = nullptr;
  for (int i = 0; i < 21; ++i) {
    gen->GenerateEnemy();
    if (i == 0) first = gen->g.get();
  }
  EXPECT_EQ(gen->g.get(), first);
  EXPECT_EQ(Active(), 20);
}

TEST_F(Spawner, BurstPlacesSixteenOfTheThirdTemplateThenSlowSpawnsResumeOnTheFourth) {
  BuildSpawner([](EnemyGenerator& g) {
    g.slowOrder = 4;
    // A timer this long cannot come due during the burst, so the stewards counted afterwards came
    // from the burst alone.
    g.timeRate = 100;
  });
  GameObject& host = scene().CreateObject("stages");
  Component& stages = host.AddComponent<Component>();
  Step();
  stages.StartRoutine(EnemyGenerator::GenerateAgentSmithArmy(gen));
  for (int f = 0; f < 90; ++f) {
    // The order counter must stay at 0 for the three seconds of the burst, so that no slow starter
    // from the first pool is mixed in.
    EXPECT_EQ(gen->order, 0);
    Step();
  }
  StepSeconds(1);
  for (EnemyMove* m : scene().FindObjectsOfType<EnemyMove>()) EXPECT_EQ(PoolOf(m->gameObject()), 2);
  EXPECT_EQ(Active(), 16);
  EXPECT_EQ(gen->slowOrder, 3);
  EXPECT_EQ(gen->prefabRandom_min, 0);
  EXPECT_FALSE(gen->stop);
  // The burst leaves the timer running, so it is stopped again before spawning by hand. With
  // slowOrder now 3, three normal spawns come first and the fourth is slow.
  gen->stop = true;
  std::vector<bool> slow;
  for (int i = 0; i < 4; ++i) {
    gen->GenerateEnemy();
    slow.push_back(gen->g->GetComponent<EnemyMove>()->slowStart);
  }
  EXPECT_EQ(slow, (std::vector<bool>{false, false, false, true}));
}

TEST_F(Spawner, RemovingTheSpawnerEndsABurstInProgress) {
  BuildSpawner();
  GameObject& host = scene().CreateObject("stages");
  Component& stages = host.AddComponent<Component>();
  Step();
  stages.StartRoutine(EnemyGenerator::GenerateAgentSmithArmy(gen));
  StepSeconds(1);
  int placed = Active();
  // The routine runs on the stages object, which survives the spawner, so it has to notice by
  // itself that the spawner is gone. Stewards already placed stay in play.
  scene().Destroy(gen->gameObject());
  StepSeconds(3);
  EXPECT_EQ(Active(), placed);
}

TEST_F(Spawner, PitchEdgesAreInsideAndOffPitchPointsAreRedrawn) {
  struct Case {
    Vec3 p;
    bool inside;
  };
  for (Case c : {Case{{70, 0, 54}, true}, Case{{-70, 0, -50}, true}, Case{{70.01f, 0, 0}, false},
                 Case{{0, 0, 54.01f}, false}, Case{{0, 0, -50.01f}, false}}) {
    EXPECT_EQ(EnemyGenerator::OnPitch(c.p), c.inside) << c.p.x << " " << c.p.z;
  }
  BuildSpawner([](EnemyGenerator& g) {
    g.slowOrder = -1;
    // From x = 68 a radius of 15 reaches beyond the edge at 70, so over forty spawns some points
    // will very likely fall outside and have to be drawn again.
    g.transform().localPosition = {68, 0, 0};
  });
  for (int i = 0; i < 40; ++i) {
    gen->GenerateEnemy();
    EXPECT_TRUE(EnemyGenerator::OnPitch(gen->g->transform().position()));
  }
}

}  // namespace
}  // namespace pr::test
