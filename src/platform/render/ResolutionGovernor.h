#pragma once
// How sharply the window's 3D view is drawn: below the window's own resolution only while frames
// run late, back up once there is room. The interface is always drawn at the window's size.
// Decides from the frame costs it is told, never from a clock of its own, so a test can feed it.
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

  /// The last frame took `frameMs` milliseconds against a budget of `budgetMs`.
  void Report(double frameMs, double budgetMs);
  /// Back to the window's resolution, counts cleared.
  void Reset();
  /// The current step's fraction.
  float scale() const { return kSteps[step_]; }
  /// The 3D view's pixels for a window of `window`: the current step's, or the lowest step that
  /// still keeps kFewestLines across the short side (all of it for a window smaller than that).
  PixelSize ViewSize(PixelSize window) const;

 private:
  int step_ = 0;
  int late_ = 0;
  int room_ = 0;
};

}  // namespace pr
