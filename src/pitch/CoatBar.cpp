/*
 * Takes its own x scale as the signal and destroys only this component, leaving both objects
 * deactivated.
 */
#include "pitch/CoatBar.h"

#include "platform/scene/Engine.h"

namespace pr {

void CoatBar::LateUpdate() {
  if (transform().localScale.x >= 0) return;
  if (coat) coat->SetActive(false);
  gameObject().SetActive(false);
  Destroy(*this);
}

}  // namespace pr
