/*
 * Chooses a commentary line from the kind and count of a pickup, then looks up its text and adds
 * it to the feed.
 */
#include "core/PickupComment.h"

#include "core/Diction.h"
#include "core/RunFeeds.h"

namespace pr {

namespace {
constexpr int kCelebratedPickup = 10;
}

std::optional<PickupLine> PickupComment::For(PickupKind kind, int count) {
  // Exactly ten, not ten or more: the eleventh stun pickup says "boom" again and the eleventh
  // energy one nothing.
  const bool tenth = count == kCelebratedPickup;
  switch (kind) {
    case PickupKind::Energy:
      if (!tenth) return std::nullopt;
      return PickupLine{"10drinks", comment::blue};
    case PickupKind::Stun: return PickupLine{tenth ? "10fireworks" : "boom", comment::yellow};
    case PickupKind::Health: return PickupLine{tenth ? "10hotdogs" : "health", comment::red};
  }
  return std::nullopt;
}

void PickupComment::Post(PickupKind kind, int count) {
  if (auto line = For(kind, count)) RunFeeds::AddComment(Diction::Lookup(line->key), line->color);
}

}  // namespace pr
