// Rigid bodies: their settings as Bullet sees them, and velocities and forces.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/PhysicsWorldImpl.h"
#include "platform/time/Time.h"

namespace pr {
namespace {

// Bullet scales velocity by (1 - d)^dt each step; this d gives our 1 / (1 + drag × dt) per step.
float DampingFor(float drag) {
  // No drag means no damping; a negative drag is treated the same.
  if (drag <= 0) return 0;
  float dt = Time::kFixedStep;
  // The power 1/dt cancels Bullet's power dt. With dt 0.02 and drag 1: 1/1.02 to the 50th is about
  // 0.37, so d is about 0.63, and 0.37^0.02 gives back 1/1.02 per step.
  float d = 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
  return Clamp01(d);
}

}  // namespace

// Copies the body's settings into its entry and pushes them to Bullet. AddCollider forces it for a
// fresh Bullet body; Resync calls it unforced, and then it returns early when nothing differs from
// the copy.
void PhysicsWorld::Impl::ApplyBodySettings(BodyEntry& b, ColliderEntry& e, bool force) {
  Rigidbody& rb = *b.body;
  btRigidBody* r = e.rigid();
  if (!r) return;
  if (!force && b.mass == rb.mass && b.drag == rb.drag && b.angularDrag == rb.angularDrag &&
      b.useGravity == rb.useGravity && b.freezeRotation == rb.freezeRotation)
    return;
  b.mass = rb.mass;
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.useGravity = rb.useGravity;
  b.freezeRotation = rb.freezeRotation;
  // Taken over on a forced call alone: a kinematic switch also changes the collision groups, so
  // Resync rebuilds the entry for it.
  if (force) b.isKinematic = rb.isKinematic;
  if (b.isKinematic) {
    r->setMassProps(0, btVector3(0, 0, 0));
    r->setCollisionFlags(r->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    r->setActivationState(DISABLE_DEACTIVATION);
  } else {
    // Bullet reads mass 0 as immovable, so a zero or negative mass becomes a tiny positive one.
    float mass = std::max(1e-4f, rb.mass);
    btVector3 inertia(0, 0, 0);
    e.btShape->calculateLocalInertia(mass, inertia);
    r->setMassProps(mass, inertia);
    r->setCollisionFlags(r->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    r->setDamping(DampingFor(rb.drag), DampingFor(rb.angularDrag));
    if (rb.useGravity) {
      r->setFlags(r->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      // Must follow setMassProps: Bullet turns the acceleration into a force with the mass it
      // holds at this moment.
      r->setGravity(ToBt(gravity));
    } else {
      // The flag keeps Bullet from handing this body the world's gravity when it is added or when
      // the world's gravity changes.
      r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      r->setGravity(btVector3(0, 0, 0));
    }
    r->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
    // A kicked ball crosses a thin board within one step: sweep it when it moves that far.
    float thinnest = std::min({e.shape.halfExtents.x, e.shape.halfExtents.y, e.shape.halfExtents.z});
    // A ball of radius 0.2 is swept once a step moves it more than 0.1, using an inner sphere of
    // 0.16.
    r->setCcdMotionThreshold(thinnest * 0.5f);
    r->setCcdSweptSphereRadius(thinnest * 0.8f);
    // Refreshes the world-space inertia after the new mass; AddTorque reads it.
    r->updateInertiaTensor();
    r->activate(true);
  }
}

// --- Bodies ------------------------------------------------------------------------------------

btRigidBody* PhysicsWorld::Impl::RigidOf(const Rigidbody& body) const {
  // The body must be registered, since proxy_ is used as an index unchecked. The result is null
  // while no solid collider carries the body.
  const BodyEntry& b = *bodies[body.proxy_];
  if (b.collider == kNoIndex) return nullptr;
  return colliders[b.collider]->rigid();
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
  btRigidBody* r = impl_->RigidOf(body);
  // Without a Bullet body the stored value answers; AddCollider hands it to Bullet once a collider
  // carries the body.
  return r ? FromBt(r->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vec3 v) {
  body.velocity_ = v;
  if (btRigidBody* r = impl_->RigidOf(body)) {
    r->setLinearVelocity(ToBt(v));
    // Bullet does not move a sleeping body, so the new velocity would have no effect without
    // waking it.
    r->activate(true);
  }
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
  btRigidBody* r = impl_->RigidOf(body);
  return r ? FromBt(r->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vec3 w) {
  body.angularVelocity_ = w;
  if (btRigidBody* r = impl_->RigidOf(body)) {
    r->setAngularVelocity(ToBt(w));
    r->activate(true);
  }
}

void PhysicsWorld::AddForce(Rigidbody& body, Vec3 force, ForceMode mode) {
  btRigidBody* r = impl_->RigidOf(body);
  if (!r || r->isStaticOrKinematicObject()) return;
  // Bullet's own mass, with the lower limit from ApplyBodySettings, so that the mass-free modes
  // cancel exactly what Bullet divides by.
  float mass = r->getInvMass() > 0 ? 1.0f / r->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      r->applyCentralForce(ToBt(force));
      break;
    case ForceMode::Acceleration:
      // Mass 2 and acceleration 3 give force 6, which Bullet divides by 2 again. Forces act over
      // the next step; the impulse modes below change the velocity at once.
      r->applyCentralForce(ToBt(force * mass));
      break;
    case ForceMode::Impulse:
      r->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::VelocityChange:
      r->applyCentralImpulse(ToBt(force * mass));
      break;
  }
  r->activate(true);
}

void PhysicsWorld::AddTorque(Rigidbody& body, Vec3 torque, ForceMode mode) {
  btRigidBody* r = impl_->RigidOf(body);
  if (!r || r->isStaticOrKinematicObject()) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      r->applyTorque(t);
      break;
    case ForceMode::Impulse:
      r->applyTorqueImpulse(t);
      break;
    // Mass-free modes go through the inertia, so every body turns alike.
    case ForceMode::Acceleration:
      // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first
      // leaves the requested angular acceleration.
      r->applyTorque(r->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::VelocityChange:
      r->applyTorqueImpulse(r->getInvInertiaTensorWorld().inverse() * t);
      break;
  }
  r->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) const {
  btRigidBody* r = impl_->RigidOf(body);
  // False for a body without a collider and for a kinematic one, which has deactivation switched
  // off.
  return r && !r->isStaticOrKinematicObject() && !r->isActive();
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
  if (btRigidBody* r = impl_->RigidOf(body)) r->activate(true);
}

}  // namespace pr
