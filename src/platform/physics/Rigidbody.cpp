/*
 * Registers the body with the physics world while it is enabled and passes velocities, forces and
 * sleep calls on to it. Outside the world, velocities are read from and written to the body's own
 * fields.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace pr {

void Rigidbody::OnEnable() {
  if (world_) return;
  Engine::Current().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

void Rigidbody::OnDestroy() {
  if (world_) world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const { return world_ ? world_->Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vec3 metresPerSecond) {
  // In the world the call goes to the simulation and velocity_ is not written here.
  if (world_) {
    world_->SetVelocity(*this, metresPerSecond);
  } else {
    velocity_ = metresPerSecond;
  }
}

Vec3 Rigidbody::angularVelocity() const { return world_ ? world_->AngularVelocity(*this) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
  if (world_) {
    world_->SetAngularVelocity(*this, radiansPerSecond);
  } else {
    angularVelocity_ = radiansPerSecond;
  }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  // Nothing is stored for later: a force given while the body is disabled or kinematic is dropped.
  if (world_ && !isKinematic) world_->AddForce(*this, force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (world_ && !isKinematic) world_->AddTorque(*this, torque, mode);
}

// A body outside the world counts as awake.
bool Rigidbody::IsSleeping() const { return world_ && world_->IsSleeping(*this); }

void Rigidbody::WakeUp() {
  if (world_) world_->WakeUp(*this);
}

}  // namespace pr
