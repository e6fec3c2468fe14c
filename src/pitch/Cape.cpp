/*
 * Adds the offset along world axes; without a target the object stays where it is.
 */
#include "pitch/Cape.h"

namespace pr {

void Cape::FixedUpdate() {
  if (target) transform().SetPosition(target->transform().position() + Vec3{xOffset, yOffset, zOffset});
}

}  // namespace pr
