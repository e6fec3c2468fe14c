#pragma once
// A one-shot scripted pause: the player who walks into this trigger is frozen on a mark, four
// pickups appear at his feet, two barriers rise, and the camera glides to a viewpoint; control
// comes back when the camera arrives.
#include "platform/scene/Scene.h"

namespace pr {

class Collider;

class Hall : public Component {
 public:
  Ref<GameObject> h1;          // the mark the player is put on
  Vec3 cam_point;              // the camera's viewpoint, world metres
  Ref<GameObject> cam;         // carries CameraMove
  Ref<GameObject> BlockA, BlockB;
  Prefab health_prefab, energy_prefab;

  static constexpr float kMarkHeight = 1.46f;  // metres

  /// Only the object named "Player" sets it off, once.
  void OnTriggerEnter(Collider& other) override;

 private:
  bool fired_ = false;
};

}  // namespace pr
