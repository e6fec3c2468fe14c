#pragma once
// Arranges the results panel for the room its canvas has: in a wide window the picture sits left
// of the result rows, in a tall one above them, with the buttons under both; the run timer sits
// beside the death bar where there is room, below the escape prompt where there is not. Where the
// canvas is smaller than either (large text sizes) the panel goes compact: no picture, the rows
// two lines each and a page at a time, the buttons in a column beside them or in two under them.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {
class Canvas;
class GameObject;
class RectTransform;
class RowPager;
}  // namespace pr

namespace pr::scenes {

class ResultsLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> panel, title, picture, rows, buttons, hint, timer;
  /// The buttons in reading order: one row in a wide window, three to a row in a tall one.
  std::vector<Ref<RectTransform>> buttonRow;
  /// One result row: its band, its count (with the caption as its child) and its pay (none for
  /// the total).
  struct Row {
    Ref<RectTransform> band, count, caption, pay;
    bool total = false;
  };
  std::vector<Row> rowParts;
  Ref<RowPager> pager;
  /// The page buttons and their label, under the rows.
  Ref<RectTransform> pages;

  /// Canvas units of the two arrangements' parts.
  static constexpr Vec2 kPicture{560, 315};
  static constexpr float kRowsWidth = 600;
  static constexpr float kRowHeight = 54;
  static constexpr int kRows = 8;
  /// A row's band is this much shorter than the step between rows.
  static constexpr float kRowGap = 4;
  /// Widest a button gets, and the height of a row of buttons.
  static constexpr float kButtonWidth = 270;
  static constexpr float kButtonHeight = 84;
  /// The full arrangements' panels, canvas units.
  static constexpr Vec2 kWidePanel{1220, 690};
  static constexpr Vec2 kTallPanel{680, 1220};

  enum class Arrangement { Wide, Tall, CompactWide, CompactTall };
  /// The arrangement a canvas of `canvasSize` units takes.
  static Arrangement For(Vec2 canvasSize);
  /// Wide (width ≥ height, canvas units) or tall.
  static bool Wide(Vec2 canvasSize) { return canvasSize.x >= canvasSize.y; }

  void LateUpdate() override;

 private:
  void Arrange(Arrangement arrangement, Vec2 canvasSize);
  void ArrangeFull(bool wide);
  void ArrangeCompact(bool wide, Vec2 canvasSize);
  void ArrangeButtons(bool wide);
  void PlaceRows(bool twoLines, float width);
  void ShowPicture(bool shown);
  Vec2 arrangedFor_;
  std::string arrangedTitle_;
};

}  // namespace pr::scenes
