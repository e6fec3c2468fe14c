/*
 * Finds the object and body behind a contact or hit through its collider, which must be set before
 * any of these calls.
 */
#include "platform/physics/Contacts.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace pr {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
GameObject& ControllerHit::gameObject() const { return collider->gameObject(); }
// Null when neither the collider's object nor an ancestor has a body.
Rigidbody* ControllerHit::rigidbody() const { return collider->attachedRigidbody(); }
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace pr
