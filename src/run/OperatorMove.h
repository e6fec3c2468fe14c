#pragma once
// A runner who trails the player at a distance and never catches him (a camera operator on the
// pitch): fast when far behind, slow when close, standing and watching when closer still. Vaults
// hurdles like a steward. No reach, no registry, never parked.
#include "platform/scene/Component.h"

namespace pr {

class Animator;
class NavMeshAgent;

class OperatorMove : public Component {
 public:
  Ref<GameObject> player;   // the object named "Player", found at creation
  float basicspeed = 6;     // metres per second, restored after a vault (template)
  bool jump = false;        // vault in progress
  float jumpSpeed = 0.5f;   // forward speed during a vault
  float jumpTime = 0.6f;    // length of a vault, seconds
  Ref<Animator> anim;       // the controller of `body`
  Ref<GameObject> body;
  Ref<NavMeshAgent> agent;
  float dis = 0;            // distance to the player

  static constexpr float kTurnAfterVault = 500;  // degrees per second

  /// The agent's speed for a distance: 9 beyond 10 m, 5 inside 3 m, 0 inside 2 m; in between it
  /// keeps `current`.
  static float SpeedFor(float distance, float current) {
    float speed = current;
    if (distance > 10) speed = 9;
    if (distance < 3) speed = 5;
    if (distance < 2) speed = 0;
    return speed;
  }

  void Awake() override;
  /// Refreshes the distance.
  void Update() override;
  /// Speed by distance, the animation's "speed", and the chase.
  void FixedUpdate() override;
  /// Hurdles met in the trigger volume or bumped into are vaulted.
  void OnTriggerEnter(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  Routine Jumping(Vec3 lookPoint);
  void Face(Vec3 point);
};

}  // namespace pr
