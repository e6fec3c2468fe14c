/*
 * Checks a gauge that fills from queued contributions. Points go into a static queue, the gauge
 * takes them one at a time and raises its slider over many frames, and reaching a hundred sets the
 * madness flag, which holds back the rest until the phase closes. Tally and queue are static, so
 * both are cleared after each test.
 */
#include "pitch/MoneyMaddnessScale.h"

#include "core/PointCounter.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/LevelStart.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class Gauge : public EngineFixture {
 protected:
  void TearDown() override {
    PointCounter::ResetTally();
    MoneyMaddnessScale::values.clear();
    EngineFixture::TearDown();
  }

  // Can be called repeatedly within a test: it resets the tally, loads a new scene and looks the
  // gauge and stages up again, so pointers into the previous scene must not be kept.
  void BuildGauge(float start) {
    PointCounter::ResetTally();
    Load([start](Scene& scene) {
      LevelStart& stages = scene.CreateObject("stages").AddComponent<LevelStart>();
      GameObject& o = scene.CreateObject("gauge");
      MoneyMaddnessScale& gauge = o.AddComponent<MoneyMaddnessScale>();
      GameObject& panel = scene.CreateObject("panel");
      panel.SetActive(false);
      gauge.maddnesUI = &panel;
      Slider& slider = scene.CreateObject("slider").AddComponent<Slider>();
      slider.maxValue = 500;
      slider.value = start;
      gauge.slider = &slider;
      gauge.numValue = &scene.CreateObject("num").AddComponent<Text>();
      gauge.ValueAll = &scene.CreateObject("all").AddComponent<Text>();
      gauge.lvlinfo = &stages;
    });
    gauge = scene().FindObjectOfType<MoneyMaddnessScale>();
    stages = scene().FindObjectOfType<LevelStart>();
    Step();  // the gauge starts with an empty queue, stage 0 is applied
  }
  float value() const { return gauge->slider->value; }
  bool panelShown() const { return gauge->maddnesUI->activeSelf(); }

  MoneyMaddnessScale* gauge = nullptr;
  LevelStart* stages = nullptr;
};

TEST(GaugeText, ShowsWholeNumbersWithAtLeastTwoDigits) {
  EXPECT_EQ(MoneyMaddnessScale::Format00(5), "05");
  // The value is rounded, not cut off, and a zero is added only below two digits.
  EXPECT_EQ(MoneyMaddnessScale::Format00(64.7f), "65");
  EXPECT_EQ(MoneyMaddnessScale::Format00(401), "401");
}

TEST_F(Gauge, EachContributionClimbsFrameByFrameAndACrossingIsCutAtTheHundred) {
  struct Case {
    float start, add;
    float end;       // where the gauge comes to rest
    bool phase;      // a threshold was reached
  };
  // Reaching a hundred exactly is enough: 95 + 5 rests at 101, as does 90 + 18, where the excess
  // is lost. At the top of the slider, 499.6 + 12 falls back to 401. The other two stay below
  // their hundred and end slightly above the plain sum.
  for (Case c : {Case{40, 20, 60.04f, false}, Case{90, 18, 101, true}, Case{95, 5, 101, true},
                 Case{499.6f, 12, 401, true}, Case{250.5f, 49.4f, 299.94f, false}}) {
    BuildGauge(c.start);
    MoneyMaddnessScale::AddMaddnessPoints(c.add);
    float last = c.start;
    int frames = 0;
    while (frames < 600) {
      Step();
      ++frames;
      // Leaves before the climbing checks, because the final value may lie above the hundred, as
      // 101 does, or below the last one, as 401 does.
      if (!gauge->busy()) break;
      EXPECT_GT(value(), last) << "it climbs every frame";
      // For a start of 250.5 the bound is 2 * 100 + 100 = 300.
      EXPECT_LT(value(), std::floor(c.start / 100) * 100 + 100) << "never past the next hundred while climbing";
      EXPECT_TRUE(panelShown());
      last = value();
    }
    EXPECT_GT(frames, 10) << "an animated climb, not a jump";
    EXPECT_NEAR(value(), c.end, 0.05f) << c.start << " + " << c.add;
    EXPECT_EQ(gauge->numValue->text, "+" + MoneyMaddnessScale::Format00(c.add));
    EXPECT_EQ(PointCounter::madness, c.phase) << c.start << " + " << c.add;
    EXPECT_FALSE(panelShown()) << "hidden once idle";
    if (c.phase) {
      EXPECT_EQ(PointCounter::game_stage, 1);
    }
  }
}

TEST_F(Gauge, ContributionsWaitDuringAPhaseThenComeOneAfterAnotherInOrder) {
  BuildGauge(10);
  PointCounter::madness = true;
  for (float v : {5.0f, 7.0f, 9.0f}) MoneyMaddnessScale::AddMaddnessPoints(v);
  Step(60);
  EXPECT_EQ(MoneyMaddnessScale::values.size(), 3u);
  EXPECT_FALSE(panelShown());
  PointCounter::madness = false;
  std::vector<std::string> shown;
  // The test on shown keeps the loop going until a first text has been recorded; 900 frames is the
  // cap if the gauge never becomes idle.
  for (int i = 0; i < 900 && (gauge->busy() || !MoneyMaddnessScale::values.empty() || shown.empty()); ++i) {
    Step();
    // Only a change of text is stored, so a contribution that stays up for many frames appears
    // once.
    if (shown.empty() || shown.back() != gauge->numValue->text) shown.push_back(gauge->numValue->text);
    if (gauge->busy() || !MoneyMaddnessScale::values.empty()) {
      EXPECT_TRUE(panelShown()) << "shown until the last";
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"+05", "+07", "+09"}));
  // 10 + 5 + 7 + 9 is 31; the rest is the small overshoot of the climbs.
  EXPECT_NEAR(value(), 31.06f, 0.07f);
  EXPECT_FALSE(panelShown());
}

TEST_F(Gauge, AReachedHundredHandsOverAtOnceAndTheRestWaitsForThePhaseToClose) {
  BuildGauge(96);
  MoneyMaddnessScale::AddMaddnessPoints(10);
  MoneyMaddnessScale::AddMaddnessPoints(3);
  StepSeconds(5);
  EXPECT_TRUE(PointCounter::madness);
  EXPECT_NEAR(value(), 101, 0.01f);
  // The 10 was used up by the crossing, so only the 3 is still queued. Once the phase closes it
  // climbs from 101 to just over 104.
  EXPECT_EQ(MoneyMaddnessScale::values.size(), 1u);
  StepSeconds(20);  // the first phase lasts 20 s
  EXPECT_FALSE(PointCounter::madness);
  StepSeconds(5);
  EXPECT_NEAR(value(), 104.02f, 0.03f);
}

}  // namespace
}  // namespace pr::test
