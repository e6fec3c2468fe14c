/*
 * Moves the sign first, because the look target is built from its new position, and aims it along
 * the camera's forward rather than at the camera.
 */
#include "pitch/Billboard.h"

namespace pr {

void Billboard::LateUpdate() {
  if (!player || !cam) return;
  Transform& t = transform();
  t.SetPosition(player->transform().position() + Vec3{0, kRise, 0});
  t.LookAt(t.position() + cam->transform().forward());
}

}  // namespace pr
