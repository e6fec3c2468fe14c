/*
 * Gives the physics tests ready-made boxes, a ground and a character, plus a component that logs
 * the contacts its object receives. The builders create objects in the scene they are given, so
 * tests call them while filling it. A test then adds the spy, runs frames or moves, and reads the
 * log.
 */
#pragma once
// Small builders and a spy for the physics tests.
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

namespace pr::test {

/// Writes down every contact its object hears of, as "enter:Name", "exit:Name", "hit:Name", "hit-by:Name".
class ContactSpy : public Component {
 public:
  // Names are copied in as text, so an entry stays readable after the other object is destroyed.
  std::vector<std::string> events;
  std::vector<ControllerHit> hits;
  std::vector<Collision> collisions;
  int Count(const std::string& event) const {
    int n = 0;
    // The comparison yields 0 or 1, so the sum counts exact matches only.
    for (const auto& e : events) n += e == event;
    return n;
  }
  /// Only the trigger events, in order.
  std::vector<std::string> Triggers() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.starts_with("enter:") || e.starts_with("exit:")) out.push_back(e);
    return out;
  }
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit-by:" + c.gameObject().name);
    collisions.push_back(c);
  }
  void OnControllerColliderHit(const ControllerHit& h) override {
    events.push_back("hit:" + h.gameObject().name);
    hits.push_back(h);
  }
};

// The position is the box's centre: a box of height h stands on the ground at y = h / 2.
inline GameObject& AddBox(Scene& s, const std::string& name, Vec3 position, Vec3 size, Quat rotation = {}) {
  GameObject& o = s.CreateObject(name);
  o.transform().localPosition = position;
  o.transform().localRotation = rotation;
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

/// A 200 × 200 m floor whose top is at y = 0.
inline GameObject& AddGround(Scene& s) { return AddBox(s, "Ground", {0, -0.5f, 0}, {200, 1, 200}); }

// The capsule's centre is half its height above the origin, so the object's position is the point
// under its feet.
inline GameObject& AddMover(Scene& s, const std::string& name, Vec3 feet) {
  GameObject& o = s.CreateObject(name);
  o.transform().localPosition = feet;
  auto& cc = o.AddComponent<CharacterController>();
  cc.radius = 0.4f;
  cc.height = 1.8f;
  cc.center = {0, 0.9f, 0};
  return o;
}

}  // namespace pr::test
