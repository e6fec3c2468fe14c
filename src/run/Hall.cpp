/*
 * Plays its whole sequence inside a single trigger call and then removes itself, leaving the
 * camera component to finish the glide. Scene references that are not set just skip their step.
 */
#include "run/Hall.h"

#include "platform/physics/Collider.h"
#include "player/Player.h"
#include "run/CameraMove.h"

namespace pr {

void Hall::OnTriggerEnter(Collider& other) {
  GameObject& entered = other.gameObject();
  if (fired_ || entered.name != "Player") return;
  fired_ = true;  // the removal below takes effect at the end of the frame
  if (Player* player = entered.GetComponent<Player>()) player->dont_move = true;
  if (GameObject* mark = h1.get()) {
    const Vec3 at = mark->transform().position();
    entered.transform().SetPosition({at.x, kMarkHeight, at.z});
  }
  Scene& scene = gameObject().scene();
  // Read after the move, so the two health and two energy pickups appear at the mark, or where he
  // entered if there is none.
  const Vec3 feet = entered.transform().position();
  for (const Prefab* pickup : {&health_prefab, &energy_prefab, &health_prefab, &energy_prefab})
    if (*pickup) scene.Instantiate(*pickup, feet).SetActive(true);
  if (GameObject* c = cam.get())
    if (CameraMove* glide = c->GetComponent<CameraMove>()) {
      glide->move = true;
      glide->movepoint = cam_point;
    }
  if (BlockA) BlockA->SetActive(true);
  if (BlockB) BlockB->SetActive(true);
  scene.Destroy(*this);
}

}  // namespace pr
