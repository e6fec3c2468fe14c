#pragma once
// The second lesson's ghost: held by a demonstration steward, he runs slowly with him, breaks
// free at the turn towards "p2" (the steward falls stunned) and runs on; then both start over.
#include "tutorial/GhostRun.h"

namespace pr {

class GhostStudy2 : public GhostRun {
 public:
  Ref<Animator> anim;          // the ghost's animations
  Ref<GameObject> steward;     // the demonstration steward
  Ref<Animator> stewardAnim;   // the steward's animations
  Vec3 stewardStart;           // where the steward stood when the scene started
  /// The steward's speed in this pass, metres per second.
  float stewardSpeed = 2;

  static constexpr float kHeldSpeed = 2;
  static constexpr float kFreeSpeed = 5;

 protected:
  void Begin() override;
  void AtWaypoint(const std::string& name) override;
  void BeforeStep(Vec3 target, float dt) override;
  void EndOfPass() override;

 private:
  void SetStewardBool(const char* name, bool value) const;
};

}  // namespace pr
