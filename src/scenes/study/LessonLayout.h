#pragma once
// Arranges a lesson's panels for the room their canvas has. In a large canvas the instruction
// panel sits along the top, clear of the invader and his ghost in the middle of the view; where
// the canvas is smaller (large text sizes, tall windows) the panel takes the width it has and
// the height its texts need, its buttons side by side or one over the other, and the goals and
// the skip button stack where they would meet.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {
class Canvas;
class RectTransform;
}  // namespace pr

namespace pr::scenes {

class LessonLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> panel, head, body, start, next, skipAll, keys;
  Ref<RectTransform> goals, goalsTitle, goalsHint, skipLesson, loadingText, loadingBar;
  std::vector<Ref<RectTransform>> goalLines;

  void LateUpdate() override;
  /// Places every part for a canvas of `canvasSize` units.
  void Arrange(Vec2 canvasSize);

 private:
  void ArrangeInstructions(Vec2 canvasSize);
  void ArrangeGoals(Vec2 canvasSize);
  Vec2 arrangedFor_;
  std::string arrangedTexts_;
};

}  // namespace pr::scenes
