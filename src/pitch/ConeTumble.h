#pragma once
// A knocked-over cone's "Fall": sits on the cone's shape beside its animation controller and, when
// the controller enters "Fall" (a cone hit during an energy boost), sends it flying end over end to
// land on its side a few metres on. Otherwise the cone just lies where it was knocked.
#include <memory>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Animator;
class AnimatorController;

class ConeTumble : public Component {
 public:
  /// Metres the cone travels along its object's forward, and the top of its hop.
  float distance = 3;
  float hop = 0.9f;
  /// Its rest pose, lying on its side: local position and Euler angles, degrees.
  Vec3 restPosition{0, 0.2f, 0};
  Vec3 restEuler{90, 0, 0};

  /// The cone's controller: lying, and the "Fall" trigger into a 0.6 s tumble.
  static std::shared_ptr<const AnimatorController> Controller();
  /// Its pose part way through the tumble, 0 … 1: upright at 0, lying at rest at 1.
  void PoseAt(float progress);

  void Start() override;
  void Update() override;

 private:
  Animator* anim_ = nullptr;
};

}  // namespace pr
