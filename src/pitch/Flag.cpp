/*
 * Ignores contacts until the scheduled Fall clears the lock; a grab then shows the flag object the
 * player carries and destroys this one.
 */
#include "pitch/Flag.h"

#include "core/SceneNames.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "player/Player.h"

namespace pr {

void Flag::Start() { Schedule("Fall", kLockout, [this] { Fall(); }); }

void Flag::OnTriggerEnter(Collider& other) {
  if (falling || other.gameObject().name != names::Player) return;
  Player* player = other.gameObject().GetComponent<Player>();
  // A player who is not moving or already has a flag leaves this one in place.
  if (!player || !player->move || player->withflag) return;
  if (GameObject* carried = player->flag.get()) carried->SetActive(true);
  player->withflag = true;
  Destroy(gameObject());
}

}  // namespace pr
