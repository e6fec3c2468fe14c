/*
 * Scales the turn by the frame's length, so frame rate does not change the pace.
 */
#include "pitch/RotateObject.h"

#include "platform/time/Time.h"

namespace pr {

void RotateObject::Update() { transform().Rotate({0, rotate_speed * Time::Delta(), 0}); }

}  // namespace pr
