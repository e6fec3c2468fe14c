#include "pitch/ResultsControls.h"

#include "core/PointCounter.h"
#include "core/ReplayRequest.h"
#include "pitch/Leaderboard.h"
#include "pitch/LeaderboardPanel.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {

void ResultsControls::Update() {
  if (!points || !points->activeInHierarchy()) return;
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ < lockout) return;
  if (leaderboardPanel && leaderboardPanel->takesKeys()) return;
  Key l = KeyByName("L");
  if ((l != Key::Unknown && Input::KeyPressed(l)) || Input::PadPressed(PadButton::Y)) {
    if (leaderboard) leaderboard->ShowLeaderBoardUI();
    return;
  }
  if (Input::KeyPressed(Key::R) || Input::PadPressed(PadButton::X)) {
    WatchReplay();
    return;
  }
  if (Input::BackPressed() || Input::KeyPressed(Key::Enter) || Input::TapPressed()) Continue();
}

void ResultsControls::WatchReplay() {
  ReplayRequest::pending = ReplayRequest::Which::Last;
  ReplayRequest::back = NextScene();
}

std::string ResultsControls::NextScene() { return PointCounter::new_achiv ? "DreamRoom" : "MainMenu"; }

void ResultsControls::Continue() {
  if (PointCounter* counter = gameObject().scene().FindObjectOfType<PointCounter>(true)) {
    counter->LoadLvl();
  } else {
    Scenes::Load(NextScene());
  }
}

}  // namespace pr
