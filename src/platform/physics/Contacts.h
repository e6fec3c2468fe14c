#pragma once
// What a contact callback, a ray cast or a character move hands to game code. The pointers are
// valid during the callback or until the next frame; keep a Ref to hold on to an object.
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"

namespace pr {

class CharacterController;
class Collider;
class Rigidbody;

/// A solid collider of this object started touching another (OnCollisionEnter).
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, or null when static
  Vec3 point;                      // a contact point, world space
  Vec3 normal;                     // from the other collider towards this one
  Vec3 relativeVelocity;           // this body's velocity minus the other's, metres per second
  GameObject& gameObject() const;
  Transform& transform() const { return gameObject().transform(); }
};

/// A collider the character mover touched during Move (OnControllerColliderHit).
struct ControllerHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;  // what it touched
  Vec3 point;                    // contact point, world space
  Vec3 normal;                   // surface normal at the point, towards the mover
  Vec3 moveDirection;            // unit direction of the Move
  float moveLength = 0;          // metres moved by that Move
  GameObject& gameObject() const;
  Transform& transform() const { return gameObject().transform(); }
  Rigidbody* rigidbody() const;
};

/// Where a ray met a collider.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;  // metres from the ray's origin
  GameObject& gameObject() const;
  Transform& transform() const { return gameObject().transform(); }
  Rigidbody* rigidbody() const;
};

}  // namespace pr
