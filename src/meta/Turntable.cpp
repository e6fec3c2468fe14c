/*
 * Scales the turn by unscaled frame time, so its speed does not depend on the frame rate.
 */
#include "meta/Turntable.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace pr {

void Turntable::Update() { transform().Rotate({0, degreesPerSecond * Time::UnscaledDelta(), 0}); }

}  // namespace pr
