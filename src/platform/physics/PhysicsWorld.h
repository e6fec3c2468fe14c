#pragma once
// The physics world of one engine: colliders, rigid bodies and movers register with it while they
// are enabled on active objects (components find it through Engine::System<PhysicsWorld>()).
// Each physics step it takes the colliders' poses from their transforms, advances the bodies by
// 0.02 s of scaled time, writes dynamic bodies back, then hands out the trigger and collision
// contacts gathered during the step in a fixed order.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Subsystem.h"

namespace pr {

class CharacterController;
class Collider;
class Rigidbody;

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Frame step 4: advance `seconds` of scaled time, then deliver contacts.
  void PhysicsStep(float seconds) override;
  /// Frame step 5: picks up what navigation moved, so per-frame queries and moves see it.
  void BeforeUpdate(float seconds) override;
  /// After the other systems in each step (navigation moves agents first).
  int Order() const override { return 100; }

  Vec3 gravity() const;
  void SetGravity(Vec3 metresPerSecondSquared);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const;

  void SyncTransforms();
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layerMask, bool hitTriggers);
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask, bool hitTriggers,
                                     bool firstOnly);
  std::vector<SolidBox> StaticSolidBoxes(LayerMask layerMask);

  /// Colliders in the world now (for tests and the debug overlay).
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  struct Impl;  // private to the physics folder

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  CollisionFlags Move(CharacterController& mover, Vec3 motion);
  Vec3 Velocity(const Rigidbody& body) const;
  void SetVelocity(Rigidbody& body, Vec3 v);
  Vec3 AngularVelocity(const Rigidbody& body) const;
  void SetAngularVelocity(Rigidbody& body, Vec3 w);
  void AddForce(Rigidbody& body, Vec3 force, ForceMode mode);
  void AddTorque(Rigidbody& body, Vec3 torque, ForceMode mode);
  bool IsSleeping(const Rigidbody& body) const;
  void WakeUp(Rigidbody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace pr
