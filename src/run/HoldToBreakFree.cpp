#include "run/HoldToBreakFree.h"

#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "player/JoystickPlayer.h"
#include "run/EnemyCount.h"

namespace pr {

bool HoldToBreakFree::ControlDown() const {
  if (Input::TapHeld()) return true;
  const JoystickPlayer* pad = touchControls.get();
  if (!pad) return false;
  // The finger that last touched the tap button, still down and still on it this frame.
  const Touch& last = pad->btouch;
  if (last.phase == TouchPhase::Ended || last.phase == TouchPhase::Cancelled) return false;
  for (const Touch& t : Input::Touches())
    if (t.fingerId == last.fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled &&
        t.position == last.position)
      return true;
  return false;
}

void HoldToBreakFree::LateUpdate() {
  EnemyCount* r = registry.get();
  if (!on || !r || !r->held() || r->end || !ControlDown() || tapsPerSecond <= 0) {
    heldFor_ = 0;
    return;
  }
  // Real time, so slow motion and the game-speed assist keep the rate the player chose.
  heldFor_ += Time::UnscaledDelta();
  const float every = 1.0f / tapsPerSecond;
  while (heldFor_ >= every && r->held()) {
    heldFor_ -= every;
    ++heldTaps_;
    r->PushButton();
  }
}

}  // namespace pr
