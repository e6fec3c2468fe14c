/*
 * Takes scaled frame time off a countdown and deactivates its own object once the total falls
 * below zero.
 */
#include "meta/WarningUI.h"

#include "platform/time/Time.h"

namespace pr {

void WarningUI::Start() { sec = baseSec; }

void WarningUI::Update() {
  if (!enabled()) return;
  sec -= Time::Delta();
  if (sec < 0) gameObject().SetActive(false);
}

}  // namespace pr
