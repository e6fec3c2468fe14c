#pragma once
// How sharply the window's 3D view is drawn: below the window's own resolution only while frames
// run late and the coarser view makes them cheaper, back up once there is room. The interface is
// always drawn at the window's size. Decides from the frame costs it is told, never from a clock
// of its own, so a test can feed it.
#include "platform/render/RenderTypes.h"

namespace pr {

class ResolutionGovernor {
 public:
  /// Fractions of the window's width and height, sharpest first; below the last, the pitch's
  /// far lines break up.
  static constexpr float kSteps[] = {1.0f, 0.875f, 0.75f};
  static constexpr int kStepCount = 3;
  /// The 3D view never gets fewer pixels than this across its short side.
  static constexpr int kFewestLines = 360;
  /// Late frames in a row that step the view down.
  static constexpr int kLateFrames = 4;
  /// Frames in a row with room to spare (at the next step's cost) that step it back up.
  static constexpr int kRoomFrames = 45;
  /// A frame over this many budgets is a hitch (a scene loading, a shader built), not a pace.
  static constexpr double kHitchBudgets = 4;
  /// The share of the budget a frame at the next step up may be expected to take.
  static constexpr double kRoomShare = 0.8;
  /// Frames after a step down that tell whether it paid: stretching the view back over the window
  /// has a price of its own (on a software renderer more than the pixels it saves).
  static constexpr int kJudgeFrames = 8;
  /// A step down pays when its frames cost at most this share of the late ones before it.
  static constexpr double kPaysShare = 0.95;
  /// After a step down that did not pay, frames before another is tried.
  static constexpr int kRetryFrames = 900;

  /// The last frame took `frameMs` milliseconds against a budget of `budgetMs`.
  void Report(double frameMs, double budgetMs);
  /// Back to the window's resolution, counts cleared.
  void Reset();
  /// Holds the view at `step` (clamped to the steps there are) whatever the frames cost, for
  /// benches and tests that measure or show one step; Reset lets go.
  void Hold(int step);
  /// The current step's fraction.
  float scale() const { return kSteps[step_]; }
  /// The 3D view's pixels for a window of `window`: the current step's, or the lowest step that
  /// still keeps kFewestLines across the short side (all of it for a window smaller than that).
  PixelSize ViewSize(PixelSize window) const;

 private:
  void StepDown();
  /// One frame of the judgement of the last step down.
  void Judge(double frameMs);

  int step_ = 0;
  int late_ = 0;
  int room_ = 0;
  double lateMs_ = 0;    // summed over the current run of late frames
  double beforeMs_ = 0;  // a late frame's mean cost before the last step down
  int judged_ = -1;      // frames since that step down, while judging it (-1: not judging)
  double judgedMs_ = 0;
  int retryIn_ = 0;      // frames before a step down may be tried again
  bool held_ = false;
};

}  // namespace pr
