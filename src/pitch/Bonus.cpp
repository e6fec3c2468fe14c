/*
 * Adds up scaled time and destroys its object once the age passes timespawn, without asking again
 * while that is pending.
 */
#include "pitch/Bonus.h"

#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {

void Bonus::Update() {
  time += Time::Delta();
  if (time > timespawn && !gameObject().destroyPending()) Destroy(gameObject());
}

}  // namespace pr
