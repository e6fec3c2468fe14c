/*
 * Checks two aids for players: holding the tap key instead of tapping, and a slower game speed.
 * The first group keeps one steward on the player, holds the key down and counts the taps that
 * HoldToBreakFree adds on top of the press itself. The last test needs no steward and compares the
 * length of a frame under each offered speed.
 */
#include "run/HoldToBreakFree.h"

#include "core/SavedKeys.h"
#include "meta/AccessSettings.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "run/StewardFixture.h"

namespace pr::test {
namespace {

class HoldAssist : public StewardFixture {
 protected:
  /// One steward holds the player, who needs far more taps than a test gives him.
  void BuildHeld(bool on, float rate) {
    engine->AddSystem(std::make_unique<InputSystem>());
    Build(1, [=](Scene& scene) {
      GameObject* reg = scene.Find("registry");
      auto& hold = reg->AddComponent<HoldToBreakFree>();
      hold.on = on;
      hold.tapsPerSecond = rate;
      hold.registry = reg->GetComponent<EnemyCount>();
    });
    hold = scene().FindObjectOfType<HoldToBreakFree>();
    steward(0).HitsToStun = 1000;
    // The player is drained while held, so without this the run could end in the middle of a
    // three-second count.
    registry->immortal = true;
    PlaceAt(0, 1);  // he grabs; the registry sees it from the next frame on
    Step(2);
    ASSERT_TRUE(registry->held());
  }
  HoldToBreakFree* hold = nullptr;
};

TEST_F(HoldAssist, HoldingTheTapKeyCountsTapsAtTheChosenRateEvenInSlowMotion) {
  struct Case {
    bool on;
    float rate;
    float slow;
    int wantHeldTaps;
  };
  // The rate counts real time: 6 a second for three seconds gives 18 even at half time scale, and
  // 4 gives 12. Switched off, the press still counts as one tap but holding adds none.
  for (Case c : {Case{true, 6, 1, 18}, Case{true, 4, 1, 12}, Case{true, 6, 0.5f, 18}, Case{false, 6, 1, 0}}) {
    BuildHeld(c.on, c.rate);
    VirtualController::KeyDown(Key::Space);
    Step();
    const float pressed = registry->clickcount;
    EXPECT_EQ(pressed, 1) << "the press is the usual tap";
    Time::SetScale(c.slow);
    Step(90);  // three seconds of real time
    EXPECT_NEAR(hold->heldTaps(), c.wantHeldTaps, 1) << c.rate << " " << c.slow;
    // Held taps have the same strength as a press, 1 each here, so the total is the press plus
    // their number.
    EXPECT_NEAR(registry->clickcount, pressed + static_cast<float>(hold->heldTaps()), 1e-4f);
    VirtualController::KeyUp(Key::Space);
    Step(30);
    const int after = hold->heldTaps();
    Step(30);
    EXPECT_EQ(hold->heldTaps(), after) << "letting go stops the count";
    // The scale is global, so it is put back before the next case builds its scene.
    Time::SetScale(1);
  }
}

TEST_F(HoldAssist, HeldTapsStunLikeTapsAndStopWhenThePlayerIsFree) {
  BuildHeld(true, 8);
  steward(0).HitsToStun = 3;
  VirtualController::KeyDown(Key::Space);
  // The press and two held taps make the three hits. At 8 a second that takes about a quarter of a
  // second, well inside these 20 frames, and the key stays down for the rest of the test.
  Step(20);
  EXPECT_TRUE(steward(0).stunned);
  EXPECT_EQ(PointCounter::kills, 1);
  const int taps = hold->heldTaps();
  Step(30);
  EXPECT_EQ(hold->heldTaps(), taps) << "nothing counts while no one holds on";
}

TEST_F(HoldAssist, GameSpeedSlowsScaledTimeOnTopOfTheGamesOwnScaleAndNeverReachesTheSaves) {
  for (int percent : AccessSettings::kSpeeds) {
    AccessSettings::SetGameSpeed(percent);
    Load([](Scene& scene) { scene.CreateObject("assist").AddComponent<ApplyGameSpeed>(); });
    Step();
    const float speed = static_cast<float>(percent) / 100.0f;
    EXPECT_NEAR(Time::Delta(), speed / 30.0f, 1e-6f) << percent;
    Time::SetScale(0.5f);
    Step();
    // The two factors multiply in the frame time, but Time::Scale reports the game's own 0.5
    // without the chosen speed.
    EXPECT_NEAR(Time::Delta(), 0.5f * speed / 30.0f, 1e-6f) << percent;
    EXPECT_EQ(Time::Scale(), 0.5f) << "the game's rules still see their own scale";
    Time::SetScale(1);
    // Loading an empty scene removes ApplyGameSpeed, and its factor has to go with it, although
    // the chosen setting is unchanged.
    Load([](Scene&) {});
    Step();
    EXPECT_NEAR(Time::Delta(), 1.0f / 30.0f, 1e-6f) << "normal time once the run's scene goes";
  }
  // 55 is not among the offered speeds, so the setting reads back as 100, which does not count as
  // an assist.
  AccessSettings::SetGameSpeed(55);
  EXPECT_EQ(AccessSettings::GameSpeed(), 100) << "only the offered speeds";
  EXPECT_EQ(AccessSettings::AssistsOn(), "none");
}

}  // namespace
}  // namespace pr::test
