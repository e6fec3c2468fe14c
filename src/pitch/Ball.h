#pragma once
// The match ball's own behaviour: held at the carry point when attached, rolling along its facing
// and slowing by a fixed step each physics step once kicked, bouncing straight off the boards,
// and locked for a second after a drop so it is not taken straight back.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pr {

class Player;
class Rigidbody;

class Ball : public Component {
 public:
  /// The point the ball faces; its facing is its direction of travel.
  Ref<GameObject> shadow;
  /// The carry point an attached ball is held at.
  Ref<GameObject> place;
  Ref<GameObject> player;
  /// Rolling speed, metres per second.
  float speed = 0;
  Ref<Rigidbody> rb;
  bool attached = false;
  /// The visible ball, turned about its own x axis to show it rolling.
  Ref<GameObject> skin;
  bool busy = false;
  /// Seconds of lockout left after a drop.
  float busyT = kLockout;

  static constexpr float kLockout = 1;
  static constexpr float kKickScale = 30;
  static constexpr float kMaxSpeed = 20;
  /// Metres per second taken off each physics step.
  static constexpr float kSlowing = 0.5f;
  /// Height of a rolling ball's centre, metres.
  static constexpr float kHeight = 0.23f;
  static constexpr float kGateSpeed = 5;
  static constexpr float kBoardSpeed = 1;

  /// Kicks towards `shadow` at min(30 × power, 20) metres per second.
  void Kick(float power);
  /// Lets go of the ball and locks it for a second.
  void DropBall();

  void Awake() override;
  /// Counts the lockout down.
  void Update() override;
  /// Held, rolling or resting.
  void FixedUpdate() override;
  /// The player takes it; boards and other obstacles stop it.
  void OnCollisionEnter(const Collision& collision) override;
  /// A "gate" trigger sets it rolling and switches itself off.
  void OnTriggerEnter(Collider& other) override;

 private:
  Player* Holder() const;
  void FaceShadow();
  void Roll(float degrees);
  /// A ball pushed by the physics world turns as far as it went, so it shows rolling.
  void RollWithBody();
};

}  // namespace pr
