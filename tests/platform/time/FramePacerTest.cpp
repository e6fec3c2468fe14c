// The pacer on a fake clock: frames take as long as the test says, sleeps move time on.
#include <gtest/gtest.h>

#include <vector>

#include "platform/time/FramePacer.h"

namespace pr {
namespace {

class FakeClock : public PacingClock {
 public:
  double Now() override { return now; }
  void Sleep(double seconds) override {
    sleeps.push_back(seconds);
    now += seconds + oversleep;
  }
  double now = 100;
  double oversleep = 0;  // how late the machine wakes a sleeper
  std::vector<double> sleeps;
};

constexpr double kPeriod = 1.0 / 30;

/// Runs `frames` frames of `work` seconds each and returns the frame times the pacer gave.
std::vector<double> RunFrames(FramePacer& pacer, FakeClock& clock, int frames, double work) {
  std::vector<double> times;
  pacer.NextFrame();
  for (int i = 0; i < frames; ++i) {
    clock.now += work;
    times.push_back(pacer.NextFrame());
  }
  return times;
}

TEST(FramePacer, SleepsAwayWhatIsLeftOfEachFrameAtTheTargetRate) {
  FakeClock clock;
  FramePacer pacer(clock);
  pacer.SetTargetRate(30);
  for (double t : RunFrames(pacer, clock, 5, 0.010)) EXPECT_NEAR(t, kPeriod, 1e-9);
  ASSERT_EQ(clock.sleeps.size(), 5u);
  for (double s : clock.sleeps) EXPECT_NEAR(s, kPeriod - 0.010, 1e-9);
}

TEST(FramePacer, UnpacedFramesFollowEachOtherWithoutSleeping) {
  FakeClock clock;
  FramePacer pacer(clock);
  for (double t : RunFrames(pacer, clock, 5, 0.002)) EXPECT_NEAR(t, 0.002, 1e-9);
  EXPECT_TRUE(clock.sleeps.empty());
}

TEST(FramePacer, ALateFrameStartsTheNextAtOnceAndPacingGoesOnFromThere) {
  FakeClock clock;
  FramePacer pacer(clock);
  pacer.SetTargetRate(30);
  pacer.NextFrame();
  clock.now += 0.100;  // three periods' worth of work
  EXPECT_NEAR(pacer.NextFrame(), 0.100, 1e-9);
  EXPECT_TRUE(clock.sleeps.empty()) << "no sleep after a late frame";
  clock.now += 0.010;
  EXPECT_NEAR(pacer.NextFrame(), kPeriod, 1e-9) << "no rush of short frames to catch up";
}

TEST(FramePacer, WakingLateDoesNotSlowTheRateDown) {
  FakeClock clock;
  clock.oversleep = 0.001;
  FramePacer pacer(clock);
  pacer.SetTargetRate(30);
  const double start = clock.now;
  RunFrames(pacer, clock, 30, 0.005);
  EXPECT_NEAR(clock.now - start, 1.0 + clock.oversleep, 1e-6) << "thirty frames in a second";
}

}  // namespace
}  // namespace pr
