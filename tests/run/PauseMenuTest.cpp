// The pause: frozen game time and sound, controls that do nothing behind the panel, the way back,
// and no pause once the run is over or on a focus lost headless.
#include "run/PauseMenu.h"

#include <gtest/gtest.h>

#include "core/DevMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "run/EnemyCount.h"
#include "run/RunRecords.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

/// Raises the time scale in its frame, as the slow motion's recovery does.
class ScaleRaiser : public Component {
 public:
  bool on = false;
  void Update() override {
    // Adds to the scale every frame while on, so a pause that set the scale to zero just once
    // would be undone a frame later.
    if (on) Time::SetScale(Time::Scale() + 0.1f);
  }
};

class PauseMenuTest : public EngineFixture {
 protected:
  // The input system goes to the engine, which owns it from then on; the raw pointer is kept for
  // pushing events. The closing step runs the first frame, so each test starts with the components
  // running and the sound playing.
  void SetUp() override {
    EngineFixture::SetUp();
    auto in = std::make_unique<InputSystem>();
    input = in.get();
    engine->AddSystem(std::move(in));
    Load([this](Scene& s) {
      GameObject& ui = s.CreateObject("Pause");
      panel = &s.CreateObject("PausePanel");
      pause = &ui.AddComponent<PauseMenu>();
      pause->panel = panel;
      registry = &s.CreateObject("Registry").AddComponent<EnemyCount>();
      pause->registry = registry;
      murmur = &s.CreateObject("Crowd").AddComponent<AudioSource>();
      murmur->clip = Clips::Get("crowd_murmur");
      murmur->loop = true;
      murmur->playOnAwake = true;
      raiser = &s.CreateObject("Raiser").AddComponent<ScaleRaiser>();
    });
    Step();
  }
  // The time scale is static, so a test that ends paused or slowed would otherwise pass its scale
  // on to the next one.
  void TearDown() override {
    Time::SetScale(1);
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  // The key is down for one frame. Its release is queued but not stepped, so it arrives with the
  // next Step the test makes.
  void Press(Key key) {
    input->Push(InputEvent::KeyEvent(key, true));
    Step();
    input->Push(InputEvent::KeyEvent(key, false));
  }

  InputSystem* input = nullptr;
  PauseMenu* pause = nullptr;
  EnemyCount* registry = nullptr;
  GameObject* panel = nullptr;
  AudioSource* murmur = nullptr;
  ScaleRaiser* raiser = nullptr;
};

TEST_F(PauseMenuTest, EscapeFreezesTheGamesTimeAndSoundBehindThePanelUntilResumed) {
  EXPECT_FALSE(panel->activeSelf());
  Press(Key::Escape);
  ASSERT_TRUE(pause->paused());
  EXPECT_TRUE(panel->activeSelf());
  const double frozenAt = Time::Now();
  const double runTime = EnemyCount::runTime;
  Step(10);
  EXPECT_EQ(Time::Delta(), 0);
  EXPECT_EQ(Time::Now(), frozenAt) << "no game time passes while paused";
  EXPECT_EQ(EnemyCount::runTime, runTime);
  EXPECT_FALSE(murmur->isPlaying());
  // Taken after ten paused frames and compared five frames later: the playback position must stand
  // still, besides isPlaying being false.
  const float heard = murmur->time();
  Step(5);
  EXPECT_EQ(murmur->time(), heard);
  pause->Resume();
  Step();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_GT(Time::Delta(), 0);
  EXPECT_TRUE(murmur->isPlaying()) << "the sound goes on where it was";
}

TEST_F(PauseMenuTest, BehindThePanelTheTapAndStickDoNothingAndSlowMotionSurvivesThePause) {
  // Slow motion is set before the pause, so resuming has a scale other than 1 to bring back.
  Time::SetScale(EnemyCount::kSlowScale);
  Press(Key::Escape);
  ASSERT_TRUE(pause->paused());
  // Neither key is released in this test. Right is therefore still held after the resume, which is
  // why the stick reads non-zero again without a new press.
  input->Push(InputEvent::KeyEvent(Key::Space, true));
  input->Push(InputEvent::KeyEvent(Key::Right, true));
  Step();
  EXPECT_FALSE(Input::TapPressed());
  EXPECT_EQ(Input::JoystickAxes(), Vec2{});
  // Something raising the scale during the pause (the slow motion's recovery) does not unfreeze it.
  raiser->on = true;
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(Time::Delta(), 0);
  }
  // Switched off before the resume, so the scale checked next is the one remembered from the start
  // of the pause and not a raised one.
  raiser->on = false;
  pause->Resume();
  EXPECT_FLOAT_EQ(Time::Scale(), EnemyCount::kSlowScale) << "the scale of when the pause began";
  Step();
  EXPECT_NE(Input::JoystickAxes(), Vec2{}) << "the controls come back";
}

TEST_F(PauseMenuTest, FocusLossPausesOnlyWhereThereIsAWindowAndNothingPausesAnEndedRun) {
  struct Case {
    const char* what;
    bool window;
    bool over;
    bool escape;
    bool paused;
  };
  // The rows show two separate conditions: a window matters to focus loss but not to Escape, and a
  // run that is over refuses both.
  const Case cases[] = {
      {"focus lost in a window", true, false, false, true},
      {"focus lost headless", false, false, false, false},
      {"Escape headless", false, false, true, true},
      {"Escape once the run is over", true, true, true, false},
      {"focus lost once the run is over", true, true, false, false},
  };
  for (const Case& c : cases) {
    // All rows share one scene, so a pause left by the row before is lifted first; otherwise
    // Escape would meet a menu that is already paused.
    if (pause->paused()) pause->Resume();
    pause->pauseOnFocusLoss = c.window;
    registry->end = c.over;
    if (c.escape) {
      Press(Key::Escape);
    } else {
      input->Push(InputEvent::Simple(InputEvent::Kind::FocusLost));
      Step();
    }
    EXPECT_EQ(pause->paused(), c.paused) << c.what;
    // Delivers the key release that Press left queued, so the next row's Escape counts as a new
    // press.
    Step();
  }
}

// Loads no scene in SetUp, since its tests need the build list of the full match and a menu to
// leave for.
class PausedMatchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto in = std::make_unique<InputSystem>();
    input = in.get();
    engine->AddSystem(std::move(in));
  }
  void TearDown() override {
    DevMode::on = false;
    Time::SetScale(1);
    ResetRunRecords();
    EngineFixture::TearDown();
  }
  // Press and release get a frame each, unlike Press above, so the same key can be tapped twice in
  // a row.
  void Tap(Key key) {
    input->Push(InputEvent::KeyEvent(key, true));
    Step();
    input->Push(InputEvent::KeyEvent(key, false));
    Step();
  }
  InputSystem* input = nullptr;
};

TEST_F(PausedMatchTest, TheMatchHeadlessIgnoresFocusAndSpacePausesOnlyWithTheDevelopmentAids) {
  for (bool dev : {false, true}) {
    DevMode::on = dev;
    engine->SetBuildList({{"FootballLvl", scenes::BuildFootballLvl}, {"MainMenu", [](Scene&) {}}});
    engine->LoadSceneNow(0);
    Step();
    PauseMenu* pause = scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->pauseOnFocusLoss) << "headless";
    input->Push(InputEvent::Simple(InputEvent::Kind::FocusLost));
    Step();
    EXPECT_FALSE(pause->paused());
    Tap(Key::Space);
    // Without the aids Space must leave the scale at 1; with them it drops to 0, and the second
    // tap below brings it back.
    EXPECT_EQ(Time::Scale() == 0, dev) << (dev ? "with --dev Space pauses" : "Space is only the tap key");
    if (dev) Tap(Key::Space);
    EXPECT_EQ(Time::Scale(), 1);
  }
}

TEST_F(PausedMatchTest, LeavingForTheMenuFromThePauseSavesNothing) {
  engine->SetBuildList({{"FootballLvl", scenes::BuildFootballLvl}, {"MainMenu", [](Scene& s) { s.CreateObject("menu"); }}});
  engine->LoadSceneNow(0);
  StepSeconds(3);
  // Taken three seconds into the match and before the pause, so whatever the start of the run
  // stores is part of the baseline.
  const auto before = Prefs::All();
  Tap(Key::Escape);
  PauseMenu* pause = scene().FindObjectOfType<PauseMenu>();
  ASSERT_TRUE(pause && pause->paused());
  Tap(Key::M);
  Step();
  EXPECT_EQ(scene().name(), "MainMenu");
  // The menu scene has no pause component, so the scale and the suspended controls, both static,
  // must be restored by the leaving itself.
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Input::ControlsSuspended());
  const auto after = Prefs::All();
  // Asserted and not merely expected, because the loop below uses the indices of one list on the
  // other.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].key, before[i].key);
    EXPECT_TRUE(after[i].value == before[i].value) << after[i].key;
  }
}

}  // namespace
}  // namespace pr::test
