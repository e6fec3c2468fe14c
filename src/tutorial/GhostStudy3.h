#pragma once
// The third lesson's ghost: runs, jumps the hurdle on the leg to "p2" (lands for "p3"), and at the end of his
// path takes a photo: a flash goes off in front of him; two seconds later he starts over.
#include "platform/scene/Scene.h"
#include "tutorial/GhostRun.h"

namespace pr {

class GhostStudy3 : public GhostRun {
 public:
  Ref<Animator> anim;       // the ghost's animations
  Prefab photo;             // the photo flash
  Ref<GameObject> photoPos; // where the flash goes off
  /// Flashes made so far (one a pass).
  int flashes = 0;

  static constexpr float kRunSpeed = 5;
  static constexpr float kJumpSpeed = 2.5f;
  /// Seconds he holds the camera up after the flash.
  static constexpr float kPhotoWait = 2;
  /// Metres above `photoPos` that the flash goes off.
  static constexpr float kFlashRise = 2;

  /// The end of the pose: back to the start for the next pass.
  void Wait();

 protected:
  void Begin() override;
  void AtWaypoint(const std::string& name) override;
  void EndOfPass() override;
};

}  // namespace pr
