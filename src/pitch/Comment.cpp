/*
 * Drives the anchored x through the three phases in turn, and does nothing on an object without a
 * rectangle.
 */
#include "pitch/Comment.h"

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"

namespace pr {

void Comment::Awake() { rect_ = GetComponent<RectTransform>(); }

void Comment::FixedUpdate() {
  RectTransform* r = rect_.get();
  if (!r) return;
  // Read before the move, so the limits are tested against the previous step: from 170 the line
  // goes to 110, then to 50 and, with the nudge, 45.
  const float a = r->anchoredPosition.x;
  if (phase == 0) {
    r->anchoredPosition.x -= kSlide;
    if (a < kStopAt) {
      phase = 1;
      r->anchoredPosition.x -= kSettle;
    }
  } else if (phase == 1) {
    time += Time::FixedDelta();
    if (time > kHold) phase = 2;
  }
  if (phase == 2) r->anchoredPosition.x -= kSlide;
  if (a < kGoneAt) Destroy(gameObject());
}

}  // namespace pr
