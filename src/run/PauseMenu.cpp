#include "run/PauseMenu.h"

#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyCount.h"

namespace pr {
namespace {

bool MenuPressed() {
  return Input::KeyPressed(Key::M) || Input::PadPressed(PadButton::Y) || Input::PadPressed(PadButton::Back);
}

}  // namespace

bool PauseMenu::runOver() const { return registry && registry->end; }

void PauseMenu::Start() {
  if (!registry) registry = FindObjectOfType<EnemyCount>();
  if (panel) panel->SetActive(false);
}

void PauseMenu::Update() {
  if (!paused_) {
    // Escape that a panel's way back took is not a pause.
    if (runOver() || (UiKeysTaken() && !Input::FocusLost())) return;
    if (Input::BackPressed() || Input::PausePressed() || (pauseOnFocusLoss && Input::FocusLost())) Pause();
    return;
  }
  // The panel's buttons take Enter, A, Escape, Start and B through the focus; M is a shortcut.
  if (MenuPressed()) ToMainMenu();
}

void PauseMenu::LateUpdate() {
  if (paused_ && Time::Scale() != 0) Time::SetScale(0);
}

void PauseMenu::Pause() {
  if (paused_ || runOver()) return;
  paused_ = true;
  heldScale_ = Time::Scale();
  Time::SetScale(0);
  AudioSystem::For(gameObject().scene().engine()).PauseAll();
  Input::SuspendControls(true);
  if (panel) panel->SetActive(true);
}

void PauseMenu::Resume() {
  if (!paused_) return;
  Release(true);
  if (panel) panel->SetActive(false);
}

void PauseMenu::ToMainMenu() {
  // The scene's sounds go with it: nothing to let go on for a frame.
  Release(false);
  Time::SetScale(1);
  Scenes::Load("MainMenu");
}

void PauseMenu::OnDestroy() {
  if (!paused_) return;
  Release(false);
  Time::SetScale(1);
}

void PauseMenu::Release(bool resumeSound) {
  paused_ = false;
  Time::SetScale(heldScale_);
  AudioSystem& audio = AudioSystem::For(gameObject().scene().engine());
  if (resumeSound) {
    audio.ResumeAll();
  } else {
    audio.ForgetPaused();
  }
  Input::SuspendControls(false);
}

}  // namespace pr
