/*
 * Turns key, pad and tap presses into at most one action a frame while the results panel shows.
 * Update passes a row of gates, then tries the leaderboard, the replay, continuing and playing
 * again, in that order. Continue and PlayAgain share leaving_, so once one has left the results
 * the other does nothing.
 */
#include "pitch/ResultsControls.h"

#include "core/PointCounter.h"
#include "core/ReplayRequest.h"
#include "pitch/Leaderboard.h"
#include "pitch/LeaderboardPanel.h"
#include "pitch/PrisonBar.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace pr {

void ResultsControls::Update() {
  if (!points || !points->activeInHierarchy()) return;
  const bool again = CanPlayAgain();
  // Set ahead of the lockout check, so the prompt already reads right while keys are ignored.
  ShowPrompt(again);
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ < lockout) return;
  if (leaderboardPanel && leaderboardPanel->takesKeys()) return;
  // Enter on a focused button pressed that button this frame.
  if (UiKeysTaken()) return;
  Key l = KeyByName("L");
  if ((l != Key::Unknown && Input::KeyPressed(l)) || Input::PadPressed(PadButton::Y)) {
    if (leaderboard) leaderboard->ShowLeaderBoardUI();
    return;
  }
  if (Input::KeyPressed(Key::R) || Input::PadPressed(PadButton::X)) {
    WatchReplay();
    return;
  }
  const bool go = Input::KeyPressed(Key::Enter) || Input::TapPressed();
  if (Input::BackPressed() || (go && !again)) {
    Continue();
  } else if (go && PrisonBar::revealed) {
    // Not before every row is shown: escape taps still coming as the run ended never buy the next.
    PlayAgain();
  }
}

void ResultsControls::ShowPrompt(bool again) {
  ActionPrompt* p = prompt.get();
  if (!p) return;
  const std::string& key = again ? promptAgainKey : promptKey;
  // keyboardKey stands for all three keys: they change together, so a match means nothing needs
  // rewriting.
  if (p->keyboardKey == key) return;
  p->keyboardKey = key;
  p->gamepadKey = key + "Pad";
  p->pointerKey = key + "Touch";
}

void ResultsControls::WatchReplay() {
  ReplayRequest::pending = ReplayRequest::Which::Last;
  ReplayRequest::back = NextScene();
}

std::string ResultsControls::NextScene() { return PointCounter::new_achiv ? "DreamRoom" : "MainMenu"; }

void ResultsControls::Continue() {
  if (leaving_) return;
  leaving_ = true;
  if (PointCounter* counter = gameObject().scene().FindObjectOfType<PointCounter>(true)) {
    counter->LoadLvl();
  } else {
    Scenes::Load(NextScene());
  }
}

void ResultsControls::PlayAgain() {
  if (leaving_ || !playAgain) return;
  // A refused start returns false and leaves leaving_ clear, so the player can still continue or
  // try again.
  leaving_ = playAgain();
}

}  // namespace pr
