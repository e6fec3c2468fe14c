/*
 * Places the camera once a frame in `LateUpdate`, where an end view outranks a glide and a glide
 * outranks following. The pull-in routine only raises `zoom`; the offsets it changes take effect
 * through `Follow`.
 */
#include "run/CameraMove.h"

#include "player/Player.h"
#include "platform/time/Time.h"
#include "run/StartCinematic.h"

namespace pr {

void CameraMove::Start() {
  if (!lrnlvl) StartRoutine(WaitAndZoom(), "WaitAndZoom");
}

void CameraMove::Zomm() { StartRoutine(WaitAndZoom(), "WaitAndZoom"); }

Routine CameraMove::WaitAndZoom() {
  co_await Seconds(zoomWait);
  zoom = true;
  co_await Seconds(2);
  zoom = false;
}

void CameraMove::LateUpdate() {
  const float dt = Time::Delta();
  if (zoom) PullIn(dt);
  if (end && end_type == 0) {
    Sway(289.6f, 293.5f);
    return;
  }
  if (end && end_type == 1) {
    Sway(75, 105);
    transform().SetEulerAngles({22, transform().eulerAngles().y, 0});
    return;
  }
  if (move) {
    Glide(dt);
    return;
  }
  Follow();
}

void CameraMove::PullIn(float dt) {
  // Each frame covers a share of what is left: at 0.02 seconds the share is 0.1, taking a
  // `yOffset` of 8 to 10.
  const float t = Clamp01(5 * dt);
  yOffset = Lerp(yOffset, kZoomY, t);
  zOffset = Lerp(zOffset, kZoomZ, t);
}

void CameraMove::Sway(float minYaw, float maxYaw) {
  if (!sway) return;
  // The step changes sign only outside the bounds, so between them the camera keeps turning the
  // way it was.
  if (transform().localEulerAngles().y < minYaw) r = 0.01f;
  if (transform().localEulerAngles().y > maxYaw) r = -0.01f;
  transform().Rotate({0, r, 0});
}

void CameraMove::Glide(float dt) {
  Vec3 next = MoveTowards(transform().position(), movepoint, kGlideSpeed * dt);
  transform().SetPosition(next);
  // Exact comparison works because `MoveTowards` lands on the target instead of passing it.
  if (!(next == movepoint)) return;
  move = false;
  if (GameObject* t = target.get())
    if (Player* player = t->GetComponent<Player>()) player->dont_move = false;
  if (GameObject* panel = controls.get()) panel->SetActive(true);
  if (Component* stick = joystick.get()) stick->SetEnabled(true);
}

void CameraMove::Follow() {
  GameObject* t = target.get();
  if (!t) return;
  const Vec3 followed = t->transform().position();
  const Vec3 current = transform().position();
  Vec3 next = followed + Vec3{xOffset, yOffset, zOffset};
  if (!StartCinematic::cinematic_on) {
    // Each axis holds separately: at x = 70 the camera keeps its x but still follows in z.
    if (followed.z < kFollowMinZ) next.z = current.z;
    if (followed.x < -kFollowMaxX || followed.x > kFollowMaxX) next.x = current.x;
  }
  transform().SetPosition(next);
}

}  // namespace pr
