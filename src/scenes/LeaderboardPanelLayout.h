#pragma once
// The leaderboard's panel, shared by the results screen and the main menu: the best ten runs with
// their dates, the last run marked, and a close button, on a shade over what opened it. Hidden
// until the leaderboard opens. Where its canvas is short (large text sizes) the runs take pages;
// where it is narrow each run takes two lines, its date under its place and income.
#include <string>
#include <vector>

#include "pitch/LeaderboardPanel.h"
#include "platform/scene/Scene.h"

namespace pr {
class Canvas;
class RectTransform;
class RowPager;
}  // namespace pr

namespace pr::scenes {

class LeaderboardLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> box, title, place, income, date, list, empty, legend, pages, close;
  struct Row {
    Ref<RectTransform> slot, rank, score, when;
  };
  std::vector<Row> rows;
  Ref<RowPager> pager;

  /// The box of the full arrangement, canvas units.
  static constexpr Vec2 kBox{640, 660};

  void LateUpdate() override;

 private:
  void Arrange(Vec2 canvasSize);
  void PlaceRows(float width, bool twoLines);
  Vec2 arrangedFor_;
  std::string arrangedTexts_;
};

GameObject& AddLeaderboardPanel(Transform& root, LeaderboardPanel& board);

}  // namespace pr::scenes
