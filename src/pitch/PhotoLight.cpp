/*
 * Takes each frame's time off the remainder and destroys the whole object.
 */
#include "pitch/PhotoLight.h"

#include "platform/scene/Engine.h"

namespace pr {

void PhotoLight::Update() {
  time -= Time::Delta();
  if (time <= 0) Destroy(gameObject());
}

}  // namespace pr
