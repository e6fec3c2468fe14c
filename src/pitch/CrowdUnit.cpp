/*
 * Records in hidden_ exactly the siblings it switched off, so that returning to view wakes those
 * and no others.
 */
#include "pitch/CrowdUnit.h"

namespace pr {

void CrowdUnit::OnBecameVisible() { ShowSection(true); }

void CrowdUnit::OnBecameInvisible() { ShowSection(false); }

void CrowdUnit::ShowSection(bool shown) {
  if (shown) {
    for (Ref<GameObject>& o : hidden_)
      if (o) o->SetActive(true);
    hidden_.clear();
    return;
  }
  Transform* section = transform().parent();
  if (!section) return;
  for (Transform* child : section->children()) {
    GameObject& o = child->gameObject();
    // Siblings already off are not recorded: they stay off later, and hiding twice adds no
    // duplicates.
    if (&o == &gameObject() || !o.activeSelf()) continue;
    o.SetActive(false);
    hidden_.push_back(&o);
  }
}

}  // namespace pr
