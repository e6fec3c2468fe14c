/*
 * Reduces the registry and player to one state each frame and shows at most one prompt; without a
 * registry the player counts as free, so both prompts stay hidden.
 */
#include "run/EscapePrompt.h"

#include "player/Player.h"
#include "run/EnemyCount.h"

namespace pr {

EscapePrompt::Shown EscapePrompt::For(bool held, bool withball, bool runOver) {
  if (!held || runOver) return Shown::None;
  return withball ? Shown::Ball : Shown::Tap;
}

void EscapePrompt::LateUpdate() {
  const EnemyCount* r = registry.get();
  const Player* p = player.get();
  const Shown shown = For(r && r->held(), p && p->withball, (r && r->end) || (p && p->end));
  if (tapPrompt) tapPrompt->SetActive(shown == Shown::Tap);
  if (ballPrompt) ballPrompt->SetActive(shown == Shown::Ball);
}

}  // namespace pr
