#include "scenes/LeaderboardPanelLayout.h"

#include <string>

#include "platform/ui/Widgets.h"
#include "scenes/SceneTexts.h"

namespace pr::scenes {
namespace {
const Color kGold = Color::Bytes(255, 214, 60);
const Color kMoney = Color::Bytes(120, 230, 120);
}  // namespace

GameObject& AddLeaderboardPanel(Transform& root, LeaderboardPanel& board) {
  GameObject& panel = widgets::AddPanel(root, "LeaderboardPanel", Anchor::Center, {}, {640, 660}, Color{0.03f, 0.05f, 0.1f, 1});
  panel.GetComponent<RectTransform>()->growsWithText = true;
  Transform& p = panel.transform();
  AddLocalText(p, "Title", Anchor::Top, {0, 16}, {600, 60}, "lbTitle", 44, kGold);
  AddLocalText(p, "Place", Anchor::TopLeft, {30, 82}, {90, 30}, "lbPlace", 20, Color{0.7f, 0.75f, 0.85f, 1},
            TextAnchor::MiddleLeft);
  AddLocalText(p, "Income", Anchor::TopLeft, {130, 82}, {160, 30}, "lbIncome", 20, Color{0.7f, 0.75f, 0.85f, 1},
            TextAnchor::MiddleRight);
  AddLocalText(p, "Date", Anchor::TopRight, {-30, 82}, {280, 30}, "lbDate", 20, Color{0.7f, 0.75f, 0.85f, 1},
            TextAnchor::MiddleRight);
  for (int i = 0; i <= LeaderboardPanel::kShown; ++i) {
    float y = 116 + i * 40 + (i == LeaderboardPanel::kShown ? 8 : 0);
    GameObject& row = widgets::AddPanel(p, "Entry" + std::to_string(i), Anchor::TopLeft, {20, y}, {600, 36}, board.rowColor);
    LeaderboardPanel::Row r;
    r.object = &row;
    r.back = row.GetComponent<Image>();
    r.rank = widgets::AddText(row.transform(), "Rank", Anchor::Left, {10, 0}, {90, 36}, "", 24, Color::White(),
                              TextAnchor::MiddleLeft).GetComponent<Text>();
    r.score = widgets::AddText(row.transform(), "Score", Anchor::Left, {110, 0}, {160, 36}, "", 26, kMoney,
                               TextAnchor::MiddleRight).GetComponent<Text>();
    r.when = widgets::AddText(row.transform(), "When", Anchor::Right, {-10, 0}, {280, 36}, "", 24, Color::White(),
                              TextAnchor::MiddleRight).GetComponent<Text>();
    board.rows.push_back(r);
  }
  GameObject& empty = AddLocalText(p, "Empty", Anchor::Center, {0, -40}, {560, 60}, "lbEmpty", 32);
  board.empty = &empty;
  AddLocalText(p, "Legend", Anchor::Bottom, {0, -92}, {600, 30}, "lbLegend", 20, kGold);
  GameObject& close = AddLocalButton(p, "Close", Anchor::Bottom, {0, -20}, {240, 64}, "lbClose", Color::Bytes(70, 80, 110));
  Ref<LeaderboardPanel> held = &board;
  close.GetComponent<pr::Button>()->onClick.AddListener([held] { if (held) held->Close(); });
  board.panel = &panel;
  return panel;
}

}  // namespace pr::scenes
