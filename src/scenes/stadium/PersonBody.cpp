/*
 * Gives a person a capsule 1.8 tall, centred 0.9 up, so its foot rests at the object's origin.
 */
#include "platform/physics/CapsuleCollider.h"
#include "scenes/stadium/StadiumProps.h"

namespace pr::scenes {

CapsuleCollider& AddPersonBody(GameObject& person, float radius) {
  auto& body = person.AddComponent<CapsuleCollider>();
  body.radius = radius;
  body.height = 1.8f;
  body.center = {0, 0.9f, 0};
  return body;
}

}  // namespace pr::scenes
