/*
 * Serves as the games service's display: Start registers a callback to Show, which fills the rows
 * from the top scores and reveals the panel, and Update closes it on a key or tap. The frames of
 * opening and closing are remembered so that one press is not used twice: the opening press can't
 * close the panel, and the closing one still counts as the panel's for that frame.
 */
#include "pitch/LeaderboardPanel.h"

#include "platform/input/Input.h"
#include "platform/services/GamesService.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace pr {

void LeaderboardPanel::Start() {
  if (panel) panel->SetActive(false);
  GamesService::Current().SetDisplay([this](std::string_view board) { Show(board); });
}

// The callback from Start captures this component, so it must be withdrawn before the component
// goes.
void LeaderboardPanel::OnDestroy() { GamesService::Current().SetDisplay({}); }

bool LeaderboardPanel::open() const { return panel && panel->activeSelf(); }

bool LeaderboardPanel::takesKeys() const { return open() || closedFrame_ == Time::FrameCount(); }

void LeaderboardPanel::Update() {
  if (!open() || Time::FrameCount() == openedFrame_) return;
  // Enter or A on a focused button (a page of the list) is that button's.
  if (UiKeysTaken()) return;
  if (Input::BackPressed() || Input::KeyPressed(Key::Enter) || Input::TapPressed() || Input::PadPressed(PadButton::B)) {
    Close();
  }
}

void LeaderboardPanel::Show(std::string_view board) {
  std::vector<LeaderboardEntry> entries = GamesService::Current().TopScores(board, kShown);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    // With 3 entries and 11 rows, the last 8 rows are hidden.
    bool used = i < entries.size();
    if (row.object) row.object->SetActive(used);
    if (!used) continue;
    const LeaderboardEntry& e = entries[i];
    if (row.rank) row.rank->text = std::to_string(e.rank) + ".";
    if (row.score) {
      row.score->text = std::to_string(e.score) + "$";
      row.score->color = e.last ? lastScoreColor : scoreColor;
    }
    if (row.when) row.when->text = e.when;
    if (row.back) row.back->color = e.last ? lastColor : rowColor;
  }
  if (empty) empty->SetActive(entries.empty());
  if (panel) panel->SetActive(true);
  openedFrame_ = Time::FrameCount();
}

void LeaderboardPanel::Close() {
  if (open()) closedFrame_ = Time::FrameCount();
  if (panel) panel->SetActive(false);
}

}  // namespace pr
