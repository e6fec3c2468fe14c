// Timed sequences and named delayed operations: when they resume, and that they stop with their object.
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Serves as the probe of these tests: its routines push the game time into marks when they get to
// run, so the number of marks tells how far a routine came and their differences how long it
// waited.
class Sequencer : public Component {
 public:
  std::vector<double> marks;  // game time at each step
  int operations = 0;

  Routine Steps() {
    marks.push_back(Time::Now());
    co_await Seconds(0.5f);
    marks.push_back(Time::Now());
    // The parent waits here for the whole child, which pushes the third mark itself before the
    // parent pushes the fourth.
    co_await Child();
    marks.push_back(Time::Now());
  }
  Routine Child() {
    co_await Seconds(1.0f);
    marks.push_back(Time::Now());
  }
  // Has no end of its own, so marks stops growing just when something outside stops the routine.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      marks.push_back(Time::Now());
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    marks.push_back(Time::Now());
    // Called from inside the running routine; the -1 after the next wait would show that it had
    // been resumed all the same.
    StopAllRoutines();
    co_await NextFrame();
    marks.push_back(-1);
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Sequencer& Make() {
    Load([](Scene& s) { s.CreateObject("seq").AddComponent<Sequencer>(); });
    return *scene().Find("seq")->GetComponent<Sequencer>();
  }
};

TEST_F(RoutineTest, WaitsScaledSecondsAndRunsChildRoutinesToTheirEnd) {
  Sequencer& seq = Make();
  seq.StartRoutine(seq.Steps());
  StepSeconds(2.0f);
  ASSERT_EQ(seq.marks.size(), 4u);
  EXPECT_NEAR(seq.marks[1] - seq.marks[0], 0.5, 1.0 / 30 + 1e-6);
  EXPECT_NEAR(seq.marks[2] - seq.marks[1], 1.0, 1.0 / 30 + 1e-6);
  EXPECT_DOUBLE_EQ(seq.marks[3], seq.marks[2]) << "the parent goes on in the frame the child ends";
  EXPECT_EQ(engine->scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheRealWait) {
  Sequencer& seq = Make();
  Time::SetScale(0.5f);
  seq.StartRoutine(seq.Steps());
  // At half scale 0.9 s gives 0.45 s of game time, short of the 0.5 s wait; 0.2 s more makes 0.55
  // s and the second mark appears.
  StepSeconds(0.9f);
  EXPECT_EQ(seq.marks.size(), 1u);
  StepSeconds(0.2f);
  EXPECT_EQ(seq.marks.size(), 2u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndCancelsItsOperations) {
  Sequencer& seq = Make();
  seq.StartRoutine(seq.Forever());
  seq.Schedule("later", 0.5f, [&] { ++seq.operations; });
  Step(3);
  std::size_t before = seq.marks.size();
  // Off and on again with no frame between: the stop has to happen at the switch-off, and
  // switching on must not bring anything back.
  seq.gameObject().SetActive(false);
  seq.gameObject().SetActive(true);
  StepSeconds(1.0f);
  EXPECT_EQ(seq.marks.size(), before);
  EXPECT_EQ(seq.operations, 0);
  EXPECT_FALSE(seq.IsScheduled("later"));
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
  Sequencer& seq = Make();
  seq.StartRoutine(seq.Forever());
  Step();
  scene().Destroy(seq.gameObject());
  Step(3);
  EXPECT_EQ(engine->scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
  Sequencer& seq = Make();
  seq.StartRoutine(seq.StopsItself());
  Step(5);
  EXPECT_EQ(seq.marks.size(), 1u);
  EXPECT_EQ(engine->scheduler().RunningCount(), 0u);
}

TEST_F(RoutineTest, ScheduledOperationsRunOnceWhenDueAndRepeatUntilCancelled) {
  Sequencer& seq = Make();
  int repeats = 0;
  seq.Schedule("once", 1.0f, [&] { ++seq.operations; });
  seq.ScheduleRepeating("tick", 0.5f, 0.5f, [&] { ++repeats; });
  // By 0.95 s the tick has run once, at 0.5; by 1.05 s it has run again at 1.0, when the single
  // operation falls due too.
  StepSeconds(0.95f);
  EXPECT_EQ(seq.operations, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(seq.operations, 1);
  EXPECT_EQ(repeats, 2);
  seq.CancelScheduled("tick");
  StepSeconds(2.0f);
  EXPECT_EQ(seq.operations, 1);
  EXPECT_EQ(repeats, 2);
}

}  // namespace
}  // namespace pr::test
