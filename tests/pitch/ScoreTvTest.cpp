/*
 * Runs a scoreboard clock through start-up, ticking, stopping and hiding. The fixture builds a
 * board with its texts and steps one frame, so the random start values are in place before a test
 * reads or overwrites them. Tests then set the clock directly and advance it in frames of 1/30 s,
 * comparing the shown text with the expected minute and second. The clock stops for good at 45:00
 * and at 90:00, where it also switches on the added-time board.
 */
#include <gtest/gtest.h>

#include "pitch/ScoreTv.h"
#include "platform/render/Text3D.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class ScoreTvTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& s) {
      GameObject& board = s.CreateObject("ScoreTV");
      tv = &board.AddComponent<ScoreTv>();
      tv->time = &s.CreateObject("Time", &board.transform()).AddComponent<Text3D>();
      tv->scr1 = &s.CreateObject("Score1", &board.transform()).AddComponent<Text3D>();
      tv->scr2 = &s.CreateObject("Score2", &board.transform()).AddComponent<Text3D>();
      tv->addtime = &s.CreateObject("AddedTime", &board.transform());
      // Starts hidden, so finding it active later proves that the stopping clock switched it on.
      tv->addtime->SetActive(false);
    });
    Step();
  }
  /// The clock at `min`:`sec`, just ticked.
  void SetClock(int min, int sec) {
    tv->min = min;
    tv->sec = sec;
    // Clearing the part-second already gathered makes the next tick fall a known number of frames
    // away.
    tv->timer = 0;
  }
  /// Enough frames for the next tick (a tick needs more than one second).
  void NextTick() { Step(31); }

  ScoreTv* tv = nullptr;
};

// The start is random, so ranges are checked here, and the shown text is compared with whatever
// values were drawn.
TEST_F(ScoreTvTest, StartsAtARandomMinuteSecondAndScore) {
  EXPECT_GE(tv->min, 5);
  EXPECT_LE(tv->min, 88);
  EXPECT_GE(tv->sec, 1);
  EXPECT_LE(tv->sec, 54);
  for (Text3D* s : {tv->scr1.get(), tv->scr2.get()}) {
    ASSERT_EQ(s->text.size(), 1u);
    EXPECT_GE(s->text[0], '0');
    EXPECT_LE(s->text[0], '3');
  }
  EXPECT_EQ(tv->time->text, ScoreTv::ClockText(tv->min, tv->sec));
}

TEST_F(ScoreTvTest, ClockTextHasTwoDigitsEachSide) {
  EXPECT_EQ(ScoreTv::ClockText(5, 1), "05:01");
  EXPECT_EQ(ScoreTv::ClockText(44, 59), "44:59");
  EXPECT_EQ(ScoreTv::ClockText(90, 0), "90:00");
}

TEST_F(ScoreTvTest, TicksOnceMoreThanASecondHasPassedDroppingTheExcess) {
  SetClock(10, 20);
  int frames = 0;
  // The cap of 40 frames ends the loop if the clock never ticks; the count then fails the upper
  // bound below.
  while (tv->sec == 20 && frames < 40) {
    Step();
    ++frames;
  }
  EXPECT_GE(frames, 30);  // more than one second of 1/30 s frames
  EXPECT_LE(frames, 31);
  EXPECT_EQ(tv->time->text, "10:21");
  // The timer goes back to zero instead of keeping the part beyond one second, so a tick needs a
  // full wait each time.
  EXPECT_FLOAT_EQ(tv->timer, 0);
}

// A start time and the texts expected after successive ticks; the last one is where the clock must
// stop.
struct StopCase {
  int min, sec;
  std::vector<const char*> shown;  // after each tick
};

class ScoreTvStops : public ScoreTvTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScoreTvStops, AtHalfAndFullTimeWithTheAddedTimeBoard) {
  SetClock(GetParam().min, GetParam().sec);
  for (const char* text : GetParam().shown) {
    NextTick();
    EXPECT_EQ(tv->time->text, text);
  }
  EXPECT_TRUE(tv->stop);
  EXPECT_TRUE(tv->addtime->activeSelf());
  const std::string last = tv->time->text;
  // Long enough for four more ticks if the clock were still running.
  StepSeconds(5);
  EXPECT_EQ(tv->time->text, last) << "stopped for good";
}

INSTANTIATE_TEST_SUITE_P(Clocks, ScoreTvStops,
                         ::testing::Values(StopCase{44, 58, {"44:59", "45:00"}}, StopCase{89, 59, {"90:00"}}));

TEST_F(ScoreTvTest, AClockStartedAt8830StopsAtNinety) {
  SetClock(88, 30);
  // From 88:30 to 90:00 takes 90 ticks; the limit of 100 leaves some slack and still ends if the
  // clock never stops.
  for (int i = 0; i < 100 && !tv->stop; ++i) NextTick();
  EXPECT_EQ(tv->time->text, "90:00");
}

// Three hidden seconds would be enough for two ticks, yet the time must be unchanged once the
// board is shown again.
TEST_F(ScoreTvTest, AHiddenBoardsClockWaits) {
  SetClock(20, 0);
  tv->Show(false);
  StepSeconds(3);
  tv->Show(true);
  EXPECT_EQ(tv->min, 20);
  EXPECT_EQ(tv->sec, 0);
}

}  // namespace
}  // namespace pr
