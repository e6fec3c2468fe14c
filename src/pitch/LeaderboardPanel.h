#pragma once
// The games service's leaderboard display on a desktop: a panel with the best ten runs, their
// dates, and the player's last run marked (added below the ten when it is not among them).
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Image;
class Text;

class LeaderboardPanel : public Component {
 public:
  struct Row {
    Ref<GameObject> object;
    Ref<Image> back;
    Ref<Text> rank, score, when;
  };
  /// The panel, hidden until the leaderboard is opened.
  Ref<GameObject> panel;
  /// Eleven rows: the best ten and a place for the last run when it is not among them.
  std::vector<Row> rows;
  /// Shown when there is no run yet.
  Ref<GameObject> empty;
  Color rowColor{0.1f, 0.13f, 0.2f, 0.85f};
  // Deep enough gold for its white letters to stand out by 4.5:1.
  Color lastColor = Color::Bytes(150, 95, 0);
  /// Scores in a plain row and in the marked one.
  Color scoreColor{0.47f, 0.9f, 0.47f, 1};
  Color lastScoreColor = Color::White();
  static constexpr int kShown = 10;

  /// Scene start: becomes the service's display.
  void Start() override;
  void OnDestroy() override;
  /// Escape, Enter or the gamepad's A or B closes the open panel, unless they pressed a button.
  void Update() override;

  /// Fills the rows from the service and shows the panel.
  void Show(std::string_view board);
  void Close();
  bool open() const;
  /// Open, or closed by a key this frame: the keys of this frame are the panel's.
  bool takesKeys() const;

 private:
  long long openedFrame_ = -1;
  long long closedFrame_ = -1;
};

}  // namespace pr
