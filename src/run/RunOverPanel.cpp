/*
 * Update polls the registry until the run has ended, then calls EndRun once and waits for a key or
 * click to leave for the menu.
 */
#include "run/RunOverPanel.h"

#include <cmath>
#include <cstdio>

#include "core/Diction.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/EnemyCount.h"

namespace pr {

std::string RunOverPanel::MinutesSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // The fraction is dropped: 3725.9 becomes 3725, which is 62 minutes and 5 seconds and prints as
  // "02:05".
  long long whole = static_cast<long long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", (whole / 60) % 60, whole % 60);
  return text;
}

void RunOverPanel::Start() {
  if (panel) panel->SetActive(false);
}

void RunOverPanel::Update() {
  if (!shown_) {
    if (!registry || !registry->end) return;
    shown_ = true;
    EndRun();
    return;
  }
  // Unscaled time lets the lockout run out even if the game's time scale is 0.
  shownFor_ += Time::UnscaledDelta();
  if (shownFor_ < lockout) return;
  if (Input::BackPressed() || Input::MouseButtonPressed()) Scenes::Load("MainMenu");
}

void RunOverPanel::EndRun() {
  if (spawner) gameObject().scene().Destroy(*spawner);
  if (Player* player = registry->player.get()) {
    player->end = true;
    player->Die();
  }
  if (panel) panel->SetActive(true);
  if (hud) hud->SetActive(false);
  if (controls) controls->SetActive(false);
  if (timeText) timeText->text = Diction::Lookup("runTime") + "  " + MinutesSeconds(EnemyCount::runTime);
}

}  // namespace pr
