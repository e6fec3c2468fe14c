/*
 * Gives each object a registry slot, taking the most recently freed one before growing the table,
 * and moves a slot's generation on when its object goes, so older handles stop matching.
 */
#include "platform/scene/Ref.h"

namespace pr {

std::vector<uint32_t>& ObjectRegistry::FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectRegistry::Handle ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t slot;
  if (!free.empty()) {
    slot = free.back();
    free.pop_back();
  } else {
    slot = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot].object = object;
  return {slot, slots[slot].generation};
}

void ObjectRegistry::Unregister(Handle handle) {
  auto& slots = Slots();
  // A stale or empty handle is ignored, which keeps a slot from entering the free list twice.
  if (handle.slot >= slots.size() || slots[handle.slot].generation != handle.generation) return;
  Slot& s = slots[handle.slot];
  s.object = nullptr;
  // Skip 0 on wrap-around: it marks an empty handle.
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(handle.slot);
}

std::size_t ObjectRegistry::LiveCount() { return Slots().size() - FreeSlots().size(); }

}  // namespace pr
