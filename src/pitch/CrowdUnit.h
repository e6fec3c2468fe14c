#pragma once
// One renderer of a crowd section (the fans' bodies) that switches the rest of its section (heads,
// empty seats) off while it is out of every camera's view and on again when it comes back.
// It stays on itself, hidden by culling alone: a unit switched off would never hear that it is in
// view again, and the stands would stay empty.
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

class CrowdUnit : public Component {
 public:
  /// The rest of the section (the parent's other children) comes on.
  void OnBecameVisible() override;
  /// ... and goes off.
  void OnBecameInvisible() override;

 private:
  void ShowSection(bool shown);
  std::vector<Ref<GameObject>> hidden_;  // what this unit switched off, to switch on again
};

}  // namespace pr
