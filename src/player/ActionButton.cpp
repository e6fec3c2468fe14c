#include "player/ActionButton.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace pr {

void ActionButton::OnPointerDown() {
  pointerDown_ = true;
  buttonPressed = true;
}

void ActionButton::OnPointerUp() {
  pointerDown_ = false;
  buttonPressed = false;
}

bool ActionButton::TouchedInWorld() const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  for (const Touch& touch : Input::Touches()) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) continue;
    RaycastHit hit;
    if (Physics::Raycast(camera->ScreenPointToRay(touch.position), kInfiniteDistance,
                         LayerMask{1} << gameObject().layer, &hit) &&
        &hit.gameObject() == &gameObject())
      return true;
  }
  return false;
}

void ActionButton::Update() {
  if (inWorld) pointerDown_ = TouchedInWorld();
  buttonPressed = pointerDown_ || Input::HoldHeld();
}

}  // namespace pr
