/*
 * Turns reported frame costs into a step of kSteps, and that step into a view size. A run of late
 * frames steps down, then the next kJudgeFrames accepted frames keep or undo that step. Frames
 * being judged count toward neither the late run nor the room run.
 */
#include "platform/render/ResolutionGovernor.h"

#include <algorithm>
#include <cmath>

namespace pr {

void ResolutionGovernor::Report(double frameMs, double budgetMs) {
  // Written as a negation so that NaN is dropped along with negative costs.
  if (held_ || budgetMs <= 0 || !(frameMs >= 0) || frameMs > budgetMs * kHitchBudgets) return;
  if (retryIn_ > 0) --retryIn_;
  if (judged_ >= 0) {
    Judge(frameMs);
    return;
  }
  if (frameMs > budgetMs) {
    room_ = 0;
    lateMs_ += frameMs;
    // late_ keeps growing while retryIn_ runs down, so a run still late at zero steps down at
    // once.
    if (++late_ >= kLateFrames && step_ + 1 < kStepCount && retryIn_ == 0) StepDown();
    return;
  }
  late_ = 0;
  lateMs_ = 0;
  if (step_ == 0) return;
  // Most of a frame's cost is its pixels: the step up is expected to cost that much more.
  const double up = kSteps[step_ - 1] / kSteps[step_];
  // From 0.875 to 1 with a 16 ms budget, the cost grows about 1.31 times, so frames must stay
  // under about 9.8 ms.
  if (frameMs * up * up <= budgetMs * kRoomShare) {
    if (++room_ >= kRoomFrames) {
      --step_;
      room_ = 0;
    }
  } else {
    room_ = 0;
  }
}

void ResolutionGovernor::StepDown() {
  beforeMs_ = lateMs_ / late_;
  ++step_;
  late_ = 0;
  lateMs_ = 0;
  judged_ = 0;
  judgedMs_ = 0;
}

void ResolutionGovernor::Judge(double frameMs) {
  judgedMs_ += frameMs;
  if (++judged_ < kJudgeFrames) return;
  if (judgedMs_ / judged_ > beforeMs_ * kPaysShare) {
    --step_;  // the coarser view cost as much: back to the sharper one, and wait before a retry
    retryIn_ = kRetryFrames;
  }
  judged_ = -1;
}

void ResolutionGovernor::Reset() { *this = ResolutionGovernor(); }

void ResolutionGovernor::Hold(int step) {
  Reset();
  step_ = std::clamp(step, 0, kStepCount - 1);
  held_ = true;
}

PixelSize ResolutionGovernor::ViewSize(PixelSize window) const {
  const int shortSide = std::min(window.width, window.height);
  if (shortSide <= kFewestLines) return window;
  const float fewest = static_cast<float>(kFewestLines) / static_cast<float>(shortSide);
  // A 640 by 400 window at step 0.75 uses 0.9 instead, giving 576 by 360.
  const float s = std::max(scale(), fewest);
  if (s >= 1.0f) return window;
  auto scaled = [s](int side) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(side) * s))); };
  return {scaled(window.width), scaled(window.height)};
}

}  // namespace pr
