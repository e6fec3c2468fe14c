#pragma once
// A rigid body. The first solid collider on its own object gives it its shape; its other colliders
// and those of its children ride along with it. Dynamic bodies are moved by the physics world and
// write their pose back to the transform after each step; kinematic ones follow their transform
// and push dynamic bodies. Colliders with no Rigidbody or mover above them are static, and static
// colliders raise no trigger contacts with each other.
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class PhysicsWorld;

enum class ForceMode : std::uint8_t {
  Force,           // newtons, applied over the next physics step
  Acceleration,    // metres per second², over the next step, mass ignored
  Impulse,         // newton-seconds, changes the velocity at once
  VelocityChange,  // metres per second, at once, mass ignored
};

class Rigidbody : public Component {
 public:
  /// Kilograms.
  float mass = 1.0f;
  /// Linear drag per second: the velocity shrinks by 1 / (1 + drag × dt) each step.
  float drag = 0.0f;
  /// Angular drag per second, the same way.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// Moved by its transform, not by forces.
  bool isKinematic = false;
  /// Keeps the body from turning (a steered character).
  bool freezeRotation = false;

  /// Metres per second.
  Vec3 velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  /// Radians per second, world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  /// Pushes the body through its centre of mass; ignored for kinematic bodies.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Whether the body has come to rest and stopped simulating.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  std::uint32_t proxy_ = 0;
  // Kept while the body is out of the world, so a re-enabled body goes on as it was.
  Vec3 velocity_;
  Vec3 angularVelocity_;
};

}  // namespace pr
