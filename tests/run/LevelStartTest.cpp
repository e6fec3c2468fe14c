/*
 * Checks how a run's stages drive the steward spawner, the bonus spawner, the overlay and the
 * scoreboard. The RunStages fixture builds them into one scene; a test then either sets the stage
 * clock and steps frames, or calls StageChange directly as the gauge would. Even stages are
 * settings the timeline applies by elapsed time, while odd ones open a money phase that later
 * closes into an even stage again. The stage, the money list and the totals are static and outlive
 * a scene, so they are reset around each build. Separate tests cover the entry point, the hanging
 * of stars and the fixed money lists without that scene.
 */
#include "run/LevelStart.h"

#include "pitch/BonusSpawnSystem.h"
#include "platform/ui/Text.h"
#include "run/EnemyGenerator.h"
#include "run/RunRecords.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

// Returns a factory for spawner templates. What it creates is switched off at once, so a copy
// counts as in play only after a spawner activates it. The factory holds the bare name pointer,
// which must outlive it; the callers pass string literals.
Prefab Inactive(const char* name, bool steward) {
  return [name, steward](Scene& scene) -> GameObject& {
    GameObject& o = scene.CreateObject(name);
    if (steward) {
      o.AddComponent<NavMeshAgent>();
      o.AddComponent<EnemyMove>();
    }
    o.SetActive(false);
    return o;
  };
}

/// The run stages with everything they drive: both spawners, the overlay, the scoreboard and the
/// three tacklers, next to the player and his capture registry.
class RunStages : public StewardFixture {
 protected:
  void TearDown() override {
    PointCounter::ResetTally();
    StewardFixture::TearDown();
  }

  // Builds a scene without hand-placed stewards, so an active EnemyMove is either a spawned
  // steward or a tackler that a phase brought on. The tune hook runs last, when the other
  // references are set but before any frame. Calling this again within a test replaces the scene
  // and re-reads the three pointers, so pointers taken from an earlier build must not be kept.
  void BuildStages(std::function<void(LevelStart&)> tune = {}) {
    ResetRunRecords();
    Build(0, [tune](Scene& scene) {
      GameObject& bonusObject = scene.CreateObject("bonuses");
      BonusSpawnSystem& bonus = bonusObject.AddComponent<BonusSpawnSystem>();
      bonus.bonus = Inactive("energy", false);
      bonus.bonus2 = Inactive("stun", false);
      bonus.bonus3 = Inactive("health", false);
      bonus.bonus4 = Inactive("money", false);
      GameObject& spawnerObject = scene.CreateObject("spawner");
      EnemyGenerator& spawner = spawnerObject.AddComponent<EnemyGenerator>();
      spawner.en = Inactive("a", true);
      spawner.en2 = Inactive("b", true);
      spawner.en3 = Inactive("c", true);
      spawner.radius = 10;
      spawner.stop = false;
      spawner.timeRate = 1000;  // only the burst and the tests place stewards
      GameObject& stagesObject = scene.CreateObject("stages");
      LevelStart& stages = stagesObject.AddComponent<LevelStart>();
      stages.bonus = &bonus;
      stages.enemyGenerator = &spawner;
      GameObject& overlay = scene.CreateObject("UImm");
      stages.moneyMaddnesTEXT = &scene.CreateObject("total", &overlay.transform()).AddComponent<Text>();
      stages.mmXL = &scene.CreateObject("xl", &overlay.transform()).AddComponent<Text>();
      stages.mmXR = &scene.CreateObject("xr", &overlay.transform()).AddComponent<Text>();
      // Hidden at first while the scoreboard is shown, so a phase has to swap the two and its
      // close has to swap them back.
      overlay.SetActive(false);
      stages.UImm = &overlay;
      stages.scoreTV = &scene.CreateObject("scoreTV");
      // The tacklers start inactive and are assigned through their Ref fields, which lets a phase
      // pick one and activate it. Both flags below are set on them, unlike on the spawner's
      // templates.
      for (Ref<GameObject>* tackler : {&stages.matador, &stages.matador2, &stages.matador3}) {
        GameObject& t = scene.CreateObject("tackler");
        t.AddComponent<NavMeshAgent>();
        EnemyMove& move = t.AddComponent<EnemyMove>();
        move.matador = move.mat = true;
        t.transform().localPosition = {5, 0, 5};
        t.SetActive(false);
        *tackler = &t;
      }
      if (tune) tune(stages);
    });
    stages = scene().FindObjectOfType<LevelStart>();
    bonus = stages->bonus.get();
    spawner = stages->enemyGenerator.get();
  }

  int ActiveStewards() { return static_cast<int>(scene().FindObjectsOfType<EnemyMove>().size()); }
  bool InPhase() const { return PointCounter::madness; }

  LevelStart* stages = nullptr;
  BonusSpawnSystem* bonus = nullptr;
  EnemyGenerator* spawner = nullptr;
};

TEST(LevelStartEntry, NeverEntersWithinTwentyMetresOfTheCentreLine) {
  struct Case {
    float draw, entry;
  };
  // A draw from -20 to 20, both ends included, is pushed out to 22 on its own side, and zero
  // counts as positive: 10 gives 22 and -0.5 gives -22. Beyond that the draw is kept, so -20.01
  // stays as it is.
  for (Case c : {Case{10, 22}, Case{-0.5f, -22}, Case{0, 22}, Case{35, 35}, Case{20, 22}, Case{-20, -22},
                 Case{-20.01f, -20.01f}, Case{60, 60}, Case{-60, -60}})
    EXPECT_FLOAT_EQ(LevelStart::EntryPoint(c.draw), c.entry) << c.draw;
}

// The objects start with distinct y and z values, so the comparisons show that the entry replaces
// x alone: the camera at (1, 36, -70) ends at (x, 36, -70).
TEST_F(RunStages, SetUpMovesCameraPlayerAndRigToTheEntryAndPlacesTheBall) {
  BuildStages([](LevelStart& s) {
    Scene& scene = s.gameObject().scene();
    s.player = scene.Find("Player");
    s.player->transform().localPosition = {0, 0, -18};
    s.cam = &scene.CreateObject("cam");
    s.cam->transform().localPosition = {1, 36, -70};
    s.cinematic = &scene.CreateObject("rig");
    s.ball = &scene.CreateObject("ball");
  });
  Step();
  const float x = stages->start_position;
  EXPECT_TRUE(x >= 22 || x <= -22) << x;
  EXPECT_LE(std::abs(x), 60);
  EXPECT_EQ(stages->player->transform().position(), (Vec3{x, 0, -18}));
  EXPECT_EQ(stages->cam->transform().position(), (Vec3{x, 36, -70}));
  EXPECT_EQ(stages->cinematic->transform().position().x, x);
  const Vec3 ball = stages->ball->transform().position();
  EXPECT_EQ(ball.y, 5);
  EXPECT_LE(std::abs(ball.x), 53);
  EXPECT_LE(std::abs(ball.z), 30);
}

// Reduces a footballer to what HangStars asks of it: a query for a star, a callback that takes
// one, and a transform to hang it on.
class StarPasses : public EngineFixture {
 protected:
  /// `count` footballers, `starred` of them already carrying a star.
  std::vector<LevelStart::StarCarrier> Footballers(int count, int starred) {
    Load([](Scene&) {});
    has.assign(static_cast<std::size_t>(count), false);
    given.assign(static_cast<std::size_t>(count), nullptr);
    std::vector<LevelStart::StarCarrier> carriers;
    for (int i = 0; i < count; ++i) {
      has[static_cast<std::size_t>(i)] = i < starred;
      Transform* t = &scene().CreateObject("footballer").transform();
      // Copied into both callbacks, because they run after the loop has ended. They reach the
      // vectors through the fixture, so a second call to Footballers changes what earlier carriers
      // see.
      auto index = static_cast<std::size_t>(i);
      carriers.push_back({[this, index] { return static_cast<bool>(has[index]); },
                          [this, index](GameObject& star) {
                            has[index] = true;
                            given[index] = &star;
                          },
                          t});
    }
    return carriers;
  }
  // An entry turns true when a star is handed over, so the next query already reports that
  // footballer as taken. The matching entry in given stays null for those who started with a star
  // or got none.
  std::vector<char> has;
  std::vector<GameObject*> given;
};

// Which footballers are picked is left open, so every slot is inspected. A second star for the
// same one would overwrite its slot, and the final count of filled slots would fall below the
// seven that were reported.
TEST_F(StarPasses, HangEachStarOverAFootballerWithoutOne) {
  auto carriers = Footballers(22, 3);
  EXPECT_EQ(LevelStart::HangStars(carriers, 7, scene(), {}), 7);
  int starred = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (!given[i]) continue;
    ++starred;
    EXPECT_GE(i, 3u) << "a footballer that had a star gets no second one";
    EXPECT_EQ(given[i]->name, "Star");
    EXPECT_EQ(given[i]->transform().parent(), carriers[i].transform);
    EXPECT_EQ(given[i]->transform().localPosition, (Vec3{0, 2.6f, 0}));
  }
  EXPECT_EQ(starred, 7);
}

// Four footballers with one starred leave three candidates. Asking for six must end with three
// hung and that number returned, not go on searching for a free one.
TEST_F(StarPasses, StopWhenNoFootballerIsLeftToCarryOne) {
  auto carriers = Footballers(4, 1);
  EXPECT_EQ(LevelStart::HangStars(carriers, 6, scene(), {}), 3);
}

TEST_F(RunStages, TimelineAppliesStageZeroAtOnceThenTwoAfterSixtyAndSixAfterOneFifty) {
  BuildStages();
  Step();
  EXPECT_EQ(PointCounter::game_stage, 0);
  struct Case {
    float before;
    bool final;
    int stage;
  };
  // The rows share one scene and run in order, so a stage reached in one row is still in force in
  // the next: 149.99 s keeps the 2 set at 60.02 s. The last row repeats the time with final off
  // and ends in 4 where the row before ended in 6.
  for (Case c : {Case{59.99f, true, 0}, Case{60.02f, true, 2}, Case{149.99f, true, 2}, Case{150.02f, true, 6},
                 Case{150.02f, false, 4}}) {
    // Set one frame short, since the step adds that frame: for the first row the clock reads 59.99
    // when the stage is decided.
    stages->time = c.before - Time::kHeadlessFrameTime;
    stages->final = c.final;
    Step();
    EXPECT_EQ(PointCounter::game_stage, c.stage) << c.before;
    EXPECT_EQ(stages->current_game_stage, c.stage) << c.before;
  }
}

// Fields are preset to odd values before each call, so a setting the stage leaves alone shows up
// as the preset. Stage 0 keeps the interval of 1000, later ones keep the cap of 99, and stage 8
// keeps the game stage of -5.
TEST_F(RunStages, EachStageTunesBothSpawnersAndTheMoneyList) {
  struct Tuning {
    int stage;
    int bonusMin, bonusMax;
    float bonusInterval;
    int bonusAtOnce;
    float stewardInterval;
    int poolsMin, poolsMax, cap;
    const std::vector<int>* list;  // null: left as it was
    int gameStage;
  };
  const float untouched = 1000;
  for (Tuning t : {Tuning{0, 0, 3, 5, 6, untouched, 0, 2, 15, &LevelStart::NormalList(), 0},
                   Tuning{2, 0, 4, 6, 6, 0.8f, 0, 3, 99, nullptr, 2},
                   Tuning{4, 0, 4, 7, 4, 0.2f, 0, 9, 99, nullptr, 4},
                   Tuning{6, 0, 4, 7, 4, 0.2f, 0, 9, 99, nullptr, 6},
                   Tuning{8, 0, 3, 5, 2, 0.5f, 0, 3, 99, &LevelStart::LateList(), -5}}) {
    // A fresh build for each row, so no tuning is inherited from the stage before. No frame is
    // stepped afterwards, which keeps the presets intact until StageChange.
    BuildStages();
    spawner->prefabRandom = 9;
    spawner->maxEnemys = 99;
    PointCounter::game_stage = -5;
    PointCounter::bonusMoneyValues = {7};
    stages->StageChange(t.stage);
    EXPECT_EQ(bonus->random_min, t.bonusMin) << t.stage;
    EXPECT_EQ(bonus->random_max, t.bonusMax) << t.stage;
    EXPECT_FLOAT_EQ(bonus->timespawn, t.bonusInterval) << t.stage;
    EXPECT_EQ(bonus->bonusesAtOneTime, t.bonusAtOnce) << t.stage;
    EXPECT_FLOAT_EQ(spawner->timeRate, t.stewardInterval) << t.stage;
    EXPECT_EQ(spawner->prefabRandom_min, t.poolsMin) << t.stage;
    EXPECT_EQ(spawner->prefabRandom, t.poolsMax) << t.stage;
    EXPECT_EQ(spawner->maxEnemys, t.cap) << t.stage;
    EXPECT_EQ(PointCounter::bonusMoneyValues, t.list ? *t.list : std::vector<int>{7}) << t.stage;
    EXPECT_EQ(PointCounter::game_stage, t.gameStage) << t.stage;
  }
}

// The five counts for the madness list add up to its size, 9 + 7 + 5 + 2 + 1 = 24, so it can hold
// no other value.
TEST(LevelStartLists, HoldTheirValues) {
  auto count = [](const std::vector<int>& list, int v) { return std::count(list.begin(), list.end(), v); };
  EXPECT_EQ(LevelStart::NormalList().size(), 15u);
  EXPECT_EQ(LevelStart::LateList().size(), 14u);
  const auto& madness = LevelStart::MadnessList();
  EXPECT_EQ(madness.size(), 24u);
  EXPECT_EQ(count(madness, 1), 9);
  EXPECT_EQ(count(madness, 5), 7);
  EXPECT_EQ(count(madness, 10), 5);
  EXPECT_EQ(count(madness, 25), 2);
  EXPECT_EQ(count(madness, 50), 1);
}

TEST_F(RunStages, APhaseClearsThePitchBringsOnItsTacklerAndFloodsItWithMoney) {
  struct Phase {
    int stage;
    const char* label;  // empty: the first phase leaves the labels alone
    int nextStage;
    int tackler;
    int batch;
  };
  // The next stage is what the gauge will open the time after: 1 leads to 3, 3 to 5, 5 to 7, and 7
  // stays at 7. Stages 5 and 7 share the third tackler and the batch of 12.
  for (Phase p : {Phase{1, "", 3, 0, 6}, Phase{3, "3x", 5, 1, 20}, Phase{5, "5x", 7, 2, 12},
                  Phase{7, "10x", 7, 2, 12}}) {
    BuildStages();
    Step();
    // A marker text tells labels that were left alone from labels that were written.
    stages->mmXL->text = stages->mmXR->text = "before";
    // Spawned by hand, because the timer interval of 1000 s would bring none in during the test.
    for (int i = 0; i < 4; ++i) spawner->GenerateEnemy();
    // Collected before the phase opens, so the tackler it activates is not in the list; that one
    // must keep goDie false.
    std::vector<EnemyMove*> onPitch = scene().FindObjectsOfType<EnemyMove>();
    stages->mstage = p.stage;  // as the gauge calls it
    stages->StageChange(p.stage);
    EXPECT_TRUE(InPhase());
    EXPECT_EQ(PointCounter::game_stage, p.stage);
    EXPECT_EQ(stages->mstage, p.nextStage);
    EXPECT_TRUE(spawner->stop);
    for (EnemyMove* m : onPitch) EXPECT_TRUE(m->goDie) << "every steward is sent off";
    const Ref<GameObject>* tacklers[] = {&stages->matador, &stages->matador2, &stages->matador3};
    EXPECT_TRUE((*tacklers[p.tackler])->activeSelf()) << p.stage;
    EXPECT_FALSE((*tacklers[p.tackler])->GetComponent<EnemyMove>()->goDie) << "a fixture tackler stays on";
    EXPECT_FALSE(stages->scoreTV->activeSelf());
    EXPECT_TRUE(stages->UImm->activeSelf());
    EXPECT_EQ(stages->mmXL->text, *p.label ? p.label : "before");
    EXPECT_EQ(stages->mmXR->text, stages->mmXL->text);
    EXPECT_EQ(PointCounter::bonusMoneyValues, LevelStart::MadnessList());
    EXPECT_EQ(bonus->bonusesAtOneTime, p.batch) << p.stage;
    if (p.stage == 7) {
      EXPECT_TRUE(PointCounter::madnessX5);
      EXPECT_TRUE(stages->final);
    }
    // Thirty frames at about one bonus a frame should show about thirty; the bound of 28 leaves
    // two frames of slack.
    Step(30);  // the flood shows about one money bonus a frame
    int shown = 0;
    for (const Ref<GameObject>& m : bonus->moneyPool) shown += m->activeSelf() ? 1 : 0;
    EXPECT_GE(shown, 28) << p.stage;
  }
}

TEST_F(RunStages, APhaseClosesOnTimeWithTheBurstAndTheStageItEndsIn) {
  struct Case {
    int stage;
    float length;
    float openedAt;
    bool final;
    int after;
  };
  // The closing time decides the stage that follows. A phase opened at 120 s for 40 s ends at 160
  // s, past the 150 s mark, and gives 6, or 4 with final off; one opened at 100 s for 30 s ends at
  // 130 s and gives 2. The first row ends at 40 s, before the 60 s mark, and still gives 2, not 0.
  for (Case c : {Case{1, 20, 20, true, 2}, Case{3, 30, 100, true, 2}, Case{5, 40, 120, true, 6},
                 Case{5, 40, 120, false, 4}, Case{7, 40, 160, true, 6}}) {
    BuildStages();
    Step();
    stages->time = c.openedAt;
    stages->final = c.final;
    stages->StageChange(c.stage);
    // Stops a tenth of a second before the end. The 0.2 s step further down crosses it, so the
    // length is pinned from both sides.
    StepSeconds(c.length - 0.1f);
    ASSERT_TRUE(InPhase()) << c.stage;
    EXPECT_EQ(PointCounter::game_stage, c.stage) << "the timeline waits while a phase is on";
    // Set just before the close, which has to move the amount into the maximum and the phase
    // record and then zero the running total.
    PointCounter::madnessMoney = 180;
    StepSeconds(0.2f);
    ASSERT_FALSE(InPhase()) << c.stage;
    EXPECT_EQ(PointCounter::game_stage, c.after) << c.stage << " at " << c.openedAt;
    EXPECT_EQ(PointCounter::maxMadnessMoney, 180);
    EXPECT_EQ(PointCounter::madnessMoney, 0);
    EXPECT_EQ(stages->moneyMaddnesTEXT->text, "0$");
    EXPECT_FALSE(stages->UImm->activeSelf());
    EXPECT_TRUE(stages->scoreTV->activeSelf());
    EXPECT_EQ(PointCounter::bonusMoneyValues, LevelStart::NormalList());
    // The list is static, so a size of one in every row also relies on the rebuild having emptied
    // it.
    ASSERT_EQ(LevelStart::phases.size(), 1u);
    EXPECT_EQ(LevelStart::phases[0].money, 180);
    EXPECT_EQ(LevelStart::phases[0].stage, c.stage);
    // The burst: sixteen of the third template, 0.2 s apart, then the timer runs again.
    EXPECT_TRUE(spawner->stop);
    // Sixteen stewards at 0.2 s each take at most 3.2 s, so 3.3 s covers the whole burst.
    StepSeconds(3.3f);
    int third = 0;
    // Spawned stewards are told apart by the start of their name: rfind with position 0 matches
    // nothing but a leading "en3-".
    for (EnemyMove* m : scene().FindObjectsOfType<EnemyMove>()) third += m->gameObject().name.rfind("en3-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(third, 16) << c.stage;
    EXPECT_FALSE(spawner->stop);
    EXPECT_EQ(spawner->slowOrder, 3);
  }
}

// StageChange moves mstage on while it opens a phase, so passing mstage back in walks the
// sequence. The stage is noted before the close, because closing replaces it with an even one.
TEST_F(RunStages, TheGaugeCallsThePhasesInTurnAndTheFifthIsTenTimesAgain) {
  BuildStages();
  Step();
  std::vector<int> opened;
  for (int i = 0; i < 6; ++i) {
    stages->StageChange(stages->mstage);
    opened.push_back(PointCounter::game_stage);
    stages->CloseMoneyMaddnessUI();
  }
  EXPECT_EQ(opened, (std::vector<int>{1, 3, 5, 7, 7, 7}));
  EXPECT_EQ(stages->mmXL->text, "10x");
}

TEST_F(RunStages, OnlyAPhaseTotalOfExactly247IsMagic) {
  for (int total : {246, 247, 248}) {
    BuildStages();
    Step();
    stages->StageChange(3);
    PointCounter::madnessMoney = total;
    // Closed directly with no frame in between, so the total being judged is exactly the one just
    // set.
    stages->CloseMoneyMaddnessUI();
    EXPECT_EQ(PointCounter::magicMadness, total == 247) << total;
  }
}

TEST_F(RunStages, APhaseClosedByTheRunsEndIsNotClosedAgainByItsOwnSchedule) {
  BuildStages();
  Step();
  stages->StageChange(3);
  StepSeconds(5);
  stages->CloseMoneyMaddnessUI();
  EXPECT_EQ(LevelStart::stages.back().second, 2);
  const std::size_t applied = LevelStart::stages.size();
  // Long enough to pass the phase's own 30 s end. The clock reaches about 35 s, still short of the
  // 60 s mark, so the timeline adds no stage and any growth of the list would come from a second
  // close.
  StepSeconds(30);
  EXPECT_EQ(LevelStart::stages.size(), applied) << "no second close, no second stage 2";
}

// The total is changed without telling the overlay, which has to pick it up in the next frame.
TEST_F(RunStages, OverlayShowsThePhasesRunningTotal) {
  BuildStages();
  Step();
  stages->StageChange(1);
  PointCounter::madnessMoney = 35;
  Step();
  EXPECT_EQ(stages->moneyMaddnesTEXT->text, "35$");
}

}  // namespace
}  // namespace pr::test
