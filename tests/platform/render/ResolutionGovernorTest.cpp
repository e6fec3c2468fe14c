/*
 * Feeds made-up frame times to the governor and checks the view scale it settles on. Each Report
 * call gives one frame's cost and its budget; runs of late frames lower the scale a step, and runs
 * of frames with room to spare raise it. Some feeders read the current scale back into the next
 * cost, so a step changes what the governor sees next. The thresholds come from the governor's own
 * constants, so the tests count frames exactly up to a change and then one more. The last test
 * turns held scales into view sizes.
 */
#include "platform/render/ResolutionGovernor.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

// Milliseconds a frame may take, about 30 frames a second.
constexpr double kBudget = 33.3;

// Reports the same cost whatever the scale, unlike FeedScaled.
void Feed(ResolutionGovernor& g, int frames, double ms) {
  for (int i = 0; i < frames; ++i) g.Report(ms, kBudget);
}

TEST(ResolutionGovernor, StaysSharpWhileFramesKeepTheirPaceAndAnOddLateOneDoesNotCount) {
  ResolutionGovernor g;
  // One late frame in every kLateFrames, so the run of on-time frames between them stops the late
  // ones adding up to a step.
  for (int i = 0; i < 500; ++i) g.Report(i % ResolutionGovernor::kLateFrames == 0 ? 50 : 20, kBudget);
  EXPECT_EQ(g.scale(), 1.0f);
}

/// Frames that cost `fixedMs` plus `pixelMs` at the window's resolution, less as the view shrinks.
void FeedScaled(ResolutionGovernor& g, int frames, double fixedMs, double pixelMs) {
  for (int i = 0; i < frames; ++i) g.Report(fixedMs + pixelMs * g.scale() * g.scale(), kBudget);
}

TEST(ResolutionGovernor, StepsDownOneStepPerRunOfLateFramesThatPaysAndNoFurtherThanTheLast) {
  ResolutionGovernor g;
  // At full scale a frame costs 10 + 50 = 60 ms. One frame short of the run nothing may change;
  // the next one completes it.
  FeedScaled(g, ResolutionGovernor::kLateFrames - 1, 10, 50);
  EXPECT_EQ(g.scale(), 1.0f);
  FeedScaled(g, 1, 10, 50);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[1]);
  // Still late at each step: about 48 ms at 0.875 and 38 ms at 0.75. Each step does save time, so
  // it is kept, and the scale ends on the last one.
  FeedScaled(g, 100 * ResolutionGovernor::kLateFrames, 10, 50);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[ResolutionGovernor::kStepCount - 1]);
}

// Stretching a coarser view over the window costs something of its own; where that eats what the
// fewer pixels save, the view goes back to sharp and stays there a good while before a retry.
TEST(ResolutionGovernor, AStepDownThatDoesNotMakeFramesCheaperIsTakenBackAndRetriedLater) {
  ResolutionGovernor g;
  auto feedStretched = [&](int frames) {
    // Late at both scales, but 1 ms dearer once the view is coarser, so the step down cannot pay.
    for (int i = 0; i < frames; ++i) g.Report(g.scale() < 1 ? 45 : 44, kBudget);
  };
  feedStretched(ResolutionGovernor::kLateFrames);
  ASSERT_EQ(g.scale(), ResolutionGovernor::kSteps[1]);
  feedStretched(ResolutionGovernor::kJudgeFrames - 1);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[1]) << "still judging";
  feedStretched(1);
  EXPECT_EQ(g.scale(), 1.0f) << "it did not pay";
  feedStretched(ResolutionGovernor::kRetryFrames - 1);
  EXPECT_EQ(g.scale(), 1.0f) << "late all along, but not retried yet";
  feedStretched(1);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[1]) << "retried";
}

TEST(ResolutionGovernor, AHeldStepStaysWhateverTheFramesCost) {
  ResolutionGovernor g;
  // An index past the end is held at the last step.
  g.Hold(99);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[ResolutionGovernor::kStepCount - 1]);
  // At 1 ms there is ample room to step up, so only the hold keeps the scale down.
  Feed(g, 10 * ResolutionGovernor::kRoomFrames, 1);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[ResolutionGovernor::kStepCount - 1]);
  g.Reset();
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(ResolutionGovernor, StepsBackUpOnlyWhenTheSharperStepWouldStillHaveRoom) {
  ResolutionGovernor g;
  FeedScaled(g, 2 * ResolutionGovernor::kLateFrames + ResolutionGovernor::kJudgeFrames, 10, 90);  // steps 1 and 2
  ASSERT_EQ(g.scale(), ResolutionGovernor::kSteps[2]);
  // On time, but the step up would cost (0.875 / 0.75)² more: 25 ms becomes 34, over the room.
  Feed(g, 10 * ResolutionGovernor::kRoomFrames, 25);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[2]);
  // 15 ms would become about 20 ms a step up, which fits. The run stops one frame short, so the
  // late frame has a nearly full count to wipe out.
  Feed(g, ResolutionGovernor::kRoomFrames - 1, 15);
  g.Report(60, kBudget);  // a late frame starts the count again
  Feed(g, ResolutionGovernor::kRoomFrames - 1, 15);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[2]);
  Feed(g, 1, 15);
  EXPECT_EQ(g.scale(), ResolutionGovernor::kSteps[1]);
  Feed(g, 10 * ResolutionGovernor::kRoomFrames, 5);
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(ResolutionGovernor, IgnoresHitchesAndFramesWithoutABudgetOrACost) {
  ResolutionGovernor g;
  for (int i = 0; i < 50; ++i) {
    g.Report(500, 0);
    g.Report(-1, kBudget);
    // Just over the hitch limit. Counted as an ordinary late frame, it would soon bring the scale
    // down.
    g.Report(kBudget * ResolutionGovernor::kHitchBudgets + 1, kBudget);
  }
  EXPECT_EQ(g.scale(), 1.0f);
}

TEST(ResolutionGovernor, KeepsEnoughLinesAcrossTheShortSideOfAnyWindow) {
  ResolutionGovernor coarsest;
  coarsest.Hold(ResolutionGovernor::kStepCount - 1);
  ResolutionGovernor oneStep;
  oneStep.Hold(1);
  struct Case {
    const char* what;
    // The reference may bind to the temporary in the "sharp" row: braced aggregate initialisation
    // keeps that temporary alive as long as the array.
    const ResolutionGovernor& governor;
    PixelSize window, view;
  } cases[] = {
      {"a wide window at the coarsest step", coarsest, {1280, 720}, {960, 540}},
      {"a tall one", coarsest, {720, 1280}, {540, 960}},
      {"a full screen", coarsest, {1920, 1080}, {1440, 810}},
      {"a small window is never coarser", coarsest, {640, 360}, {640, 360}},
      {"nor a tiny one", coarsest, {200, 150}, {200, 150}},
      {"between: held at its fewest lines", coarsest, {640, 400}, {576, 360}},
      {"one step down", oneStep, {1280, 720}, {1120, 630}},
      {"sharp", ResolutionGovernor(), {1280, 720}, {1280, 720}},
  };
  for (const Case& c : cases) {
    // The step's scale applies until the short side would fall under 360 lines. 640x400 at 0.75
    // would be 480x300, so it is scaled by 0.9 to 576x360 instead; a window already at or under
    // 360 lines keeps its own size.
    PixelSize view = c.governor.ViewSize(c.window);
    EXPECT_EQ(view.width, c.view.width) << c.what;
    EXPECT_EQ(view.height, c.view.height) << c.what;
  }
}

}  // namespace
}  // namespace pr
