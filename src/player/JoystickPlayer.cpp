/*
 * Turns touches, or the mouse when `mouse` is set, into pad offsets by casting rays from the main
 * camera against the pad's layer; touches and keys also make taps. Touches are read in Update and
 * the mouse in FixedUpdate, and both write the static `move`, true while the pad is held.
 */
#include "player/JoystickPlayer.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "player/Player.h"
#include "run/EnemyCount.h"

namespace pr {

bool JoystickPlayer::move = false;

namespace {
// Zero stays zero, so an axis without any offset gets no push.
float PushOut(float v, float least) {
  if (v > -least && v < 0) return -least;
  if (v > 0 && v < least) return least;
  return v;
}
}  // namespace

// Each nonzero axis is raised to at least kMaxOffset before the clamp, so a touch slightly off
// centre already counts as full deflection. An offset of a tenth of kMaxOffset along x alone
// becomes kMaxOffset.
Vec3 JoystickPlayer::PadOffset(Vec3 pointOnPad, Vec3 padCentre) {
  Vec3 d = pointOnPad - padCentre;
  d = {PushOut(d.x, kMaxOffset), PushOut(d.y, kMaxOffset), PushOut(d.z, kMaxOffset)};
  return d.ClampedTo(kMaxOffset);
}

bool JoystickPlayer::HitsLayer(const Camera& camera, Vec2 pixel, int layer, Vec3* point) {
  RaycastHit hit;
  if (!Physics::Raycast(camera.ScreenPointToRay(pixel), kInfiniteDistance, LayerMask{1} << layer, &hit)) return false;
  *point = hit.point;
  return true;
}

void JoystickPlayer::Update() {
  // Keyboard and gamepad taps reach the tap button as a touch beginning on it would (escape taps
  // from the keys are counted by the capture registry itself).
  if (Input::TapPressed()) {
    if (Player* p = player ? player->GetComponent<Player>() : nullptr; p && p->free && !p->withball && !p->end) p->PushB();
  }
  // In mouse mode FixedUpdate owns `move`, so leaving here keeps an empty touch list from clearing
  // it.
  if (mouse) return;
  const std::vector<Touch>& touches = Input::Touches();
  if (touches.empty()) {
    move = false;
    return;
  }
  const Camera* camera = Camera::main();
  bool onPad = false;
  for (const Touch& touch : touches) {
    Vec3 point;
    if (camera && HitsLayer(*camera, touch.position, kPadLayer, &point)) {
      TouchPad(point);
      onPad = true;
      // A touch on the pad is done here and can't also press the tap button.
      continue;
    }
    if (camera && HitsLayer(*camera, touch.position, kTapButtonLayer, &point)) TouchButton(touch);
    if (btouch.phase == TouchPhase::Ended) Paint(Color::White());
  }
  move = onPad;
}

void JoystickPlayer::FixedUpdate() {
  if (!mouse) return;
  const Camera* camera = Camera::main();
  Vec3 point;
  if (Input::MouseButtonHeld() && camera && HitsLayer(*camera, Input::MousePosition(), kPadLayer, &point)) {
    const Vec3 centre = outerCircle ? outerCircle->transform().position() : Vec3{};
    const Vec3 d = PadOffset(point, centre);
    if (circle) circle->transform().SetPosition(centre + d * kHandleReach);
    move = true;
    return;
  }
  move = false;
}

void JoystickPlayer::TouchPad(Vec3 hitPoint) {
  const Vec3 centre = outerCircle ? outerCircle->transform().position() : Vec3{};
  const Vec3 d = PadOffset(hitPoint, centre);
  if (circle) circle->transform().SetPosition(centre + d * kHandleReach);
  endpoint = d;
  if (ball && player) {
    const Vec3 p = player->transform().position();
    // The pad's x and y become the ground's x and z around the player, at the player's own height.
    ball->transform().SetPosition({p.x + d.x * kMarkerReach, p.y, p.z + d.y * kMarkerReach});
  }
}

void JoystickPlayer::TouchButton(const Touch& touch) {
  btouch = touch;
  Paint(Color::Red());
  // Only the touch's first frame taps; holding on just keeps the button red.
  if (touch.phase == TouchPhase::Began) Tap();
}

void JoystickPlayer::Tap() {
  Player* p = player ? player->GetComponent<Player>() : nullptr;
  // Nothing counts once the run is over.
  if (!p || p->withball || p->end) return;
  // A free player pushes; otherwise the tap goes to the EnemyCount, looked up on this same object.
  if (p->free) {
    p->PushB();
  } else if (EnemyCount* registry = GetComponent<EnemyCount>()) {
    registry->PushButton();
  }
}

void JoystickPlayer::Paint(Color color) {
  if (!actionbutton) return;
  // A Graphic is coloured first; the mesh is tried only when there is none.
  if (auto* sprite = actionbutton->GetComponent<Graphic>()) sprite->color = color;
  else if (auto* mesh = actionbutton->GetComponent<MeshRenderer>()) mesh->MaterialInstance().color = color;
}

}  // namespace pr
