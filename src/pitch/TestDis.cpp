/*
 * Logs the distance to the player with three decimals each frame, or nothing while no player is
 * set.
 */
#include "pitch/TestDis.h"

#include <cstdio>

#include "platform/device/Device.h"

namespace pr {

void TestDis::Update() {
  if (!player) return;
  char line[64];
  std::snprintf(line, sizeof line, "%.3f", Distance(transform().position(), player->transform().position()));
  Device::DebugLog(line);
}

}  // namespace pr
