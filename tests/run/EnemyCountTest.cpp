/*
 * Checks how the player's health and coat run down while stewards hold him, and how taps, tackles,
 * slow motion and the end of the run change that. A table covers the drain arithmetic without a
 * scene. The other tests build a scene with a chosen number of stewards, place them at given
 * distances from the player, step frames and read the registry, the player and the kill counters.
 * A grab needs one frame to happen and another before the registry acts on it, so the order of
 * placing and stepping matters.
 */
#include "run/EnemyCount.h"

#include <cmath>

#include "pitch/CoatBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

struct DrainCase {
  const char* name;
  float health, coat, dt, damage;
  float wantHealth, wantCoat;
};

class DeathBarDrain : public ::testing::TestWithParam<DrainCase> {};

TEST_P(DeathBarDrain, DrainsCoatFirstThenHealthSlowerOnTheLastChance) {
  const DrainCase& c = GetParam();
  // Drain takes the bars, a time step and a damage rate and returns new bars, so the rules can be
  // checked without building a scene.
  EnemyCount::Bars got = EnemyCount::Drain({c.health, c.coat}, c.dt, c.damage);
  EXPECT_NEAR(got.health, c.wantHealth, 1e-5f);
  EXPECT_NEAR(got.coat_health, c.wantCoat, 1e-5f);
}

// With coat left, the coat alone pays: 5 - 3 = 2, and 0.1 - 0.3 = -0.2 with nothing passed on to
// health. With no coat, health pays at the damage rate, 10 - 3 = 7. Below 2 the rate is a fixed
// 0.9, so 1.5 becomes 0.6 after a second, whereas exactly 2 still pays the full rate: 2 - 1.5 =
// 0.5. The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathBarDrain,
    ::testing::Values(DrainCase{"Plain", 10, 0, 1, 3, 7, 0},
                      DrainCase{"EnergyDrainsOnePerSecond", 10, 0, 1, 1, 9, 0},
                      DrainCase{"LastChanceIgnoresDamageValue", 1.5f, 0, 1, 3, 0.6f, 0},
                      DrainCase{"ExactlyTwoIsNotLastChance", 2, 0, 0.5f, 3, 0.5f, 0},
                      DrainCase{"CoatTakesItAll", 10, 5, 1, 3, 10, 2},
                      DrainCase{"CoatMayGoNegativeInOneFrame", 10, 0.1f, 0.1f, 3, 10, -0.2f},
                      DrainCase{"EmptyCoatPassesToHealth", 10, 0, 0.5f, 3, 8.5f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class CaptureRegistry : public StewardFixture {
 protected:
  /// Frames until the run ends with one steward holding on, at most `limit`.
  int FramesToEnd(int limit = 2000) {
    for (int f = 1; f <= limit; ++f) {
      Step();
      if (registry->end) return f;
    }
    // A negative result makes a run that never ends fail the caller's check instead of passing as
    // a very long one.
    return -1;
  }
  /// Steward `i` grabs; the registry sees the player held from the next frame on.
  void Grab(int i) {
    PlaceAt(i, 1);
    Step(2);
  }
};

TEST_F(CaptureRegistry, BoostersSetCoatTapStrengthAndDrain) {
  struct Case {
    bool coat, energy;
    float wantCoat, wantPush, wantDamage;
  };
  // The two boosters act independently: the coat gives 5 points of coat, while energy raises the
  // tap strength from 1 to 1.5 and lowers the drain from 3 to 1. The flags are set ahead of Build
  // so that the new registry starts with them.
  for (Case c : {Case{false, false, 0, 1, 3}, Case{true, false, 5, 1, 3}, Case{false, true, 0, 1.5f, 1},
                 Case{true, true, 5, 1.5f, 1}}) {
    UIMainMenu::coat = c.coat;
    UIMainMenu::energy = c.energy;
    Build(0);
    Step();
    EXPECT_EQ(registry->coat_health, c.wantCoat) << c.coat << c.energy;
    EXPECT_EQ(registry->pushPower, c.wantPush);
    EXPECT_EQ(registry->damageValue, c.wantDamage);
  }
}

TEST_F(CaptureRegistry, HeldPlayerLastsAboutFiveScaledSecondsAndTheCoatAddsItsShare) {
  // Defaults: 8/3 s down to 2, then 2/0.9 s of scaled time, which slow motion stretches to twice
  // as much real time. A full coat adds 5/3 s before any of that.
  struct Case {
    bool coat, energy;
    float wantRealSeconds;
  };
  // The expected times are about 7.1, 8.8 and 12.4 seconds. Energy lengthens the stretch above 2
  // from 8/3 to 8 seconds but not the last one, where the drain is 0.9 whatever the damage value.
  for (Case c : {Case{false, false, 8.0f / 3 + 2 * 2 / 0.9f}, Case{true, false, 5.0f / 3 + 8.0f / 3 + 2 * 2 / 0.9f},
                 Case{false, true, 8.0f + 2 * 2 / 0.9f}}) {
    UIMainMenu::coat = c.coat;
    UIMainMenu::energy = c.energy;
    Build(1);
    Grab(0);
    int frames = FramesToEnd();
    ASSERT_GT(frames, 0);
    // The extra frame is the second one of Grab, which already drained the player before the
    // counting began. The tolerance of 0.15 seconds is about four frames.
    EXPECT_NEAR((frames + 1) / 30.0f, c.wantRealSeconds, 0.15f) << c.coat << c.energy;
    EXPECT_TRUE(EnemyCount::runOver);
    EXPECT_EQ(Time::Scale(), 1) << "the end resets slow motion";
  }
}

TEST_F(CaptureRegistry, TapsToStunFollowHitsToStunAndPushPower) {
  struct Case {
    float hits, push;
    int wantTaps;
  };
  // A stun comes when the summed tap strength reaches HitsToStun. With 3 hits and a strength of
  // 1.5, two taps make exactly 3 and are enough; with 2 hits the second tap also makes 3, and the
  // surplus is dropped because the count returns to 0.
  for (Case c : {Case{2, 1, 2}, Case{2, 1.5f, 2}, Case{3, 1, 3}, Case{3, 1.5f, 2}}) {
    Build(1);
    steward(0).HitsToStun = c.hits;
    registry->pushPower = c.push;
    Grab(0);
    ASSERT_TRUE(registry->held());
    int taps = 0;
    // No frame runs between taps, so the stun, the release and the cleared count all have to
    // happen inside PushButton. The limit of ten keeps a steward who never gets stunned from
    // looping forever.
    while (!steward(0).stunned && taps < 10) {
      registry->PushButton();
      ++taps;
    }
    EXPECT_EQ(taps, c.wantTaps) << c.hits << " " << c.push;
    EXPECT_FALSE(registry->held());
    EXPECT_EQ(registry->clickcount, 0);
    EXPECT_EQ(PointCounter::kills, 1);
    EXPECT_EQ(PointCounter::killsMaddness, 0) << "the tap counts the counter alone";
  }
}

TEST_F(CaptureRegistry, TwoGrabsCostSixAndTappingFreeTheFirstGivesSixBack) {
  Build(2);
  // Placing the stewards a frame apart fixes their order in the list, so steward 0 is the first
  // and takes the taps.
  PlaceAt(0, 1);
  Step();
  PlaceAt(1, 1.5f);
  Step();
  EXPECT_EQ(registry->enemysList.size(), 2u);
  float held = player->speed_bonus;
  EXPECT_EQ(held, -6);
  registry->PushButton();
  registry->PushButton();
  // Two taps meet the default HitsToStun. The bonus goes from -6 back to 0 in one go, while
  // steward 1 is still in the list.
  EXPECT_EQ(player->speed_bonus, held + 6);
  ASSERT_EQ(registry->enemysList.size(), 1u);
  EXPECT_EQ(registry->First(), &steward(1));
}

TEST_F(CaptureRegistry, TapChangesNothingWhenFreeOrCarryingTheBall) {
  Build(1);
  // PushButton checks two conditions before it counts: someone must hold the player, and he must
  // not carry the ball. The second half meets the first condition so that the ball alone is what
  // blocks the tap.
  registry->PushButton();
  EXPECT_EQ(registry->clickcount, 0) << "nobody holds the player";
  Grab(0);
  player->withball = true;
  registry->PushButton();
  EXPECT_EQ(registry->clickcount, 0) << "the ball takes the button";
}

TEST_F(CaptureRegistry, TacklesHitTheCoatFirstAndTheSurplusIsLost) {
  Build(0);
  Step();
  registry->coat_health = 0.3f;
  // The coat takes the whole hit, 0.3 - 9.8 = -9.5, and health stays at 10. With the coat at or
  // below 0, the next hit goes to health: 10 - 0.5 = 9.5.
  registry->TakeDamage(9.8f);
  EXPECT_NEAR(registry->coat_health, -9.5f, 1e-5f);
  EXPECT_EQ(registry->health, 10);
  registry->TakeDamage(0.5f);
  EXPECT_EQ(registry->health, 9.5f);
}

TEST_F(CaptureRegistry, BlueWarningShowsOneSecondAndASecondHitExtendsIt) {
  Build(0, [](Scene& scene) {
    GameObject& warn = scene.CreateObject("blue");
    scene.FindObjectOfType<EnemyCount>(true)->blueWarn = &warn;
  });
  GameObject* warn = scene().Find("blue");
  registry->TakeDamage(0.5f);
  EXPECT_TRUE(warn->activeSelf());
  StepSeconds(0.5f);
  registry->TakeDamage(0.5f);
  // A hit adds a second to what is left instead of restarting the timer: half a second remains, so
  // the sum is 1.5. The warning is therefore still on after another 1.4 seconds and off after 1.6,
  // with the time stopped at exactly 0.
  EXPECT_NEAR(registry->blueWarnTime, 1.5f, 0.05f);
  StepSeconds(1.4f);
  EXPECT_TRUE(warn->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(warn->activeSelf());
  EXPECT_EQ(registry->blueWarnTime, 0);
}

TEST_F(CaptureRegistry, OnlyABarBelowZeroEndsTheRunAndImmortalNeverEnds) {
  Build(0);
  Step();
  // The end needs health strictly below 0. While immortal is set, a negative value is lifted back
  // to 0 instead, so switching the flag off later does not end the run by itself.
  registry->health = 0;
  Step();
  EXPECT_FALSE(registry->end) << "exactly 0 is still alive";
  registry->immortal = true;
  registry->health = -1;
  Step();
  EXPECT_FALSE(registry->end);
  EXPECT_EQ(registry->health, 0);
  registry->immortal = false;
  registry->health = -0.01f;
  Step();
  EXPECT_TRUE(registry->end);
}

TEST_F(CaptureRegistry, SlowMotionStartsOnlyWhileHeldAndRecoversInOneRealSecond) {
  Build(1, [](Scene& scene) { scene.CreateObject("crowd").AddComponent<AudioSource>(); });
  AudioSource* crowd = scene().Find("crowd")->GetComponent<AudioSource>();
  Step();
  // Low health alone is not enough for slow motion; it waits for a steward to hold the player.
  registry->health = 1.5f;  // a tackle left him low while free
  Step(3);
  EXPECT_FALSE(registry->slowMotion);
  EXPECT_EQ(Time::Scale(), 1);
  Grab(0);
  EXPECT_TRUE(registry->slowMotion);
  EXPECT_EQ(Time::Scale(), EnemyCount::kSlowScale);
  EXPECT_EQ(crowd->pitch, EnemyCount::kSlowPitch);
  PlaceAt(0, 20);  // he lets go
  Step(10);
  // Recovery runs on real time: ten frames are a third of a second and cover a third of the way
  // from half speed, to about 0.67.
  float partway = Time::Scale();
  EXPECT_GT(partway, 0.6f);
  EXPECT_LT(partway, 1);
  EXPECT_GT(crowd->pitch, EnemyCount::kSlowPitch) << "the pitch comes back twice as fast";
  PlaceAt(0, 1);  // a new grab holds the scale where it is
  Step(5);
  // One frame of recovery is worth about 0.017, so the tolerance leaves room for the frame that
  // passes before the new grab is noticed.
  EXPECT_NEAR(Time::Scale(), partway, 0.02f);
  PlaceAt(0, 20);
  Step(30);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_EQ(crowd->pitch, 1);
  EXPECT_FALSE(registry->slowMotion);
}

TEST_F(CaptureRegistry, LeavingTheSceneInSlowMotionRestoresTheTimeScale) {
  Build(1);
  registry->health = 1.5f;
  Grab(0);
  ASSERT_EQ(Time::Scale(), EnemyCount::kSlowScale);
  // The time scale is global and outlives the scene. Unless the departing registry restored it,
  // whatever loads next would run slowly.
  Build(0);
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(CaptureRegistry, AfterTheEndAllButThreeStewardsLetGoWithinAFrameEach) {
  Build(5);
  // The distances run from 0.5 to 1.7 metres, all within reach, so the five stewards grab in the
  // same frame.
  for (int i = 0; i < 5; ++i) PlaceAt(i, 0.5f + 0.3f * static_cast<float>(i));
  Step();
  ASSERT_EQ(registry->enemysList.size(), 5u);
  registry->health = -1;
  Step();
  ASSERT_TRUE(registry->end);
  // One steward a frame goes, so two frames bring the list from five to three. Stewards 4 and 3,
  // the last placed and the furthest out, are the ones sent away.
  Step(2);
  EXPECT_EQ(registry->enemysList.size(), 3u);
  EXPECT_TRUE(steward(4).goDie);
  EXPECT_TRUE(steward(3).goDie);
  EXPECT_FALSE(steward(0).goDie);
  EXPECT_EQ(PointCounter::kills, 0) << "released stewards are no kills";
}

TEST_F(CaptureRegistry, EveryWayOfTappingCountsWhileHeldAndNoneOnceTheRunIsOver) {
  // The two keys reach the registry through the input system, while the tap button is called
  // directly. That is why the frames after the switch are needed before the result is read.
  engine->AddSystem(std::make_unique<InputSystem>());
  enum class Way { TapButton, Space, KeyF };
  struct Case {
    const char* what;
    Way way;
    bool over;
    int wantKills;
  };
  for (Case c : {Case{"tap button while held", Way::TapButton, false, 1}, Case{"Space while held", Way::Space, false, 1},
                 Case{"F while held", Way::KeyF, false, 1}, Case{"tap button after the end", Way::TapButton, true, 0},
                 Case{"Space after the end", Way::Space, true, 0}, Case{"F after the end", Way::KeyF, true, 0}}) {
    Build(1);
    // With a single hit needed, one counted tap shows at once as a stun and a kill.
    steward(0).HitsToStun = 1;
    Grab(0);
    ASSERT_TRUE(registry->held()) << c.what;
    if (c.over) {
      registry->health = -1;
      Step();
      ASSERT_TRUE(registry->end) << c.what;
      // The player must still be held here; otherwise a tap without effect would prove only that
      // nobody was holding him.
      ASSERT_TRUE(registry->held()) << "stewards stay on him for the results";
    }
    switch (c.way) {
      case Way::TapButton: registry->PushButton(); break;
      case Way::Space: VirtualController::Tap(); break;
      case Way::KeyF: VirtualController::PressKey(Key::F); break;
    }
    Step(2);
    EXPECT_EQ(PointCounter::kills, c.wantKills) << c.what;
    EXPECT_EQ(steward(0).stunned, c.wantKills == 1) << c.what;
  }
}

TEST_F(CaptureRegistry, TheCoatBarFollowsTheCoatBelowZeroAndThenTheCoatComesOff) {
  Build(0, [](Scene& scene) {
    GameObject& coat = scene.CreateObject("coat");
    GameObject& bar = scene.CreateObject("coat bar");
    bar.AddComponent<CoatBar>().coat = &coat;
  });
  GameObject* bar = scene().Find("coat bar");
  GameObject* coat = scene().Find("coat");
  registry->coat_bar = bar;
  Step();
  EXPECT_EQ(bar->transform().localScale.x, 0);
  EXPECT_TRUE(bar->activeSelf()) << "a bar at exactly 0 stays";
  registry->coat_health = 0.3f;
  registry->TakeDamage(9.8f);
  // One frame has to write the new width and also hide the bar and the coat. Hiding them a frame
  // later would fail the two checks below.
  Step();
  EXPECT_NEAR(bar->transform().localScale.x, -9.5f, 1e-4f) << "the width is the coat's value, below zero too";
  EXPECT_FALSE(bar->activeSelf()) << "in the same frame: a mirrored bar is never drawn";
  EXPECT_FALSE(coat->activeSelf()) << "the spent coat comes off";
}

}  // namespace
}  // namespace pr::test
