#include "meta/ItemsSelecter.h"

#include "core/SavedKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Prefs.h"

namespace pr {

void ItemsSelecter::Awake() {
  const int worn = Prefs::GetInt(keys::CurItem);
  // A stale or hostile store may hold any number: only a hat of the list is put on.
  if (worn < 0 || worn >= static_cast<int>(items.size())) return;
  if (GameObject* hat = items[static_cast<std::size_t>(worn)].get()) hat->SetActive(true);
  if (worn != kSnowHat) return;
  if (GameObject* s = snow.get()) s->SetActive(true);
  if (GameObject* s = snowPlayerCamera.get()) s->SetActive(true);
}

}  // namespace pr
