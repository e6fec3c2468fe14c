#pragma once
// Arranges the results panel for the window's shape: in a wide window the picture sits left of
// the result rows, in a tall one above them, with the buttons under both; the run timer sits
// beside the death bar where there is room, below the escape prompt where there is not.
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {
class Canvas;
class RectTransform;
}  // namespace pr

namespace pr::scenes {

class ResultsLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> panel, title, picture, rows, buttons, hint, timer;
  /// The buttons in reading order: one row in a wide window, three to a row in a tall one.
  std::vector<Ref<RectTransform>> buttonRow;

  /// Canvas units of the two arrangements' parts.
  static constexpr Vec2 kPicture{560, 315};
  static constexpr float kRowsWidth = 600;
  static constexpr float kRowHeight = 54;
  static constexpr int kRows = 8;
  /// Widest a button gets, and the height of a row of buttons.
  static constexpr float kButtonWidth = 270;
  static constexpr float kButtonHeight = 84;

  /// Wide (width ≥ height, canvas units) or tall.
  static bool Wide(Vec2 canvasSize) { return canvasSize.x >= canvasSize.y; }

  void LateUpdate() override;

 private:
  void Arrange(bool wide);
  void ArrangeButtons(bool wide);
  int arranged_ = -1;  // 1 wide, 0 tall, -1 not yet
};

}  // namespace pr::scenes
