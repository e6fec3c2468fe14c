// A collider's world shape follows every change of its own settings and of the poses above it,
// however often it was asked for before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

namespace pr::test {
namespace {

// The radius and half segment are compared without tolerance, so both shapes must come from the
// same arithmetic on the same local values. A twin placed by its world pose could differ in the
// last bits.
bool SameShape(const ColliderShape& a, const ColliderShape& b) {
  return a.kind == b.kind && a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents &&
         a.radius == b.radius && a.halfSegment == b.halfSegment && a.axis == b.axis;
}

// The box, sphere and capsule share one object, so moving the box's transform moves all three. The
// mover sits on an object of its own and meets only its own changes and the holder's.
class ColliderShapeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& s) {
      holder = &s.CreateObject("holder").transform();
      holder->localPosition = {3, 1, -2};
      holder->localRotation = Quat::Euler(0, 30, 0);
      GameObject& o = s.CreateObject("shapes", holder);
      o.transform().localPosition = {1, 0, 0};
      box = &o.AddComponent<BoxCollider>();
      sphere = &o.AddComponent<SphereCollider>();
      capsule = &o.AddComponent<CapsuleCollider>();
      GameObject& walker = s.CreateObject("walker", holder);
      mover = &walker.AddComponent<CharacterController>();
    });
  }
  // The same collider's shape worked out on a twin made just now with the same settings (created
  // once they are set, so it has never been asked before).
  template <class T> ColliderShape Twin(const T& c, std::function<void(T&)> copy) {
    // The settings are copied between BeginConstruction and EndConstruction, so the twin's first
    // WorldShape call already sees the final values. The twin hangs under the same parent to
    // inherit the same poses, and it stays in the scene afterwards.
    scene().BeginConstruction();
    GameObject& o = scene().CreateObject("twin", c.transform().parent());
    o.transform().localPosition = c.transform().localPosition;
    o.transform().localRotation = c.transform().localRotation;
    o.transform().localScale = c.transform().localScale;
    T& twin = o.AddComponent<T>();
    copy(twin);
    scene().EndConstruction();
    return twin.WorldShape();
  }
  Transform* holder = nullptr;
  BoxCollider* box = nullptr;
  SphereCollider* sphere = nullptr;
  CapsuleCollider* capsule = nullptr;
  CharacterController* mover = nullptr;
};

TEST_F(ColliderShapeTest, FollowsSettingsAndPosesChangedBetweenReads) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The changes pile up, as none is undone: the last case scales a holder that is already turned,
  // over colliders already resized.
  const Case cases[] = {
      {"box size", [this] { box->size = {2, 3, 4}; }},
      {"box centre", [this] { box->center = {0, 0.5f, 0}; }},
      {"sphere radius", [this] { sphere->radius = 1.5f; }},
      {"capsule height", [this] { capsule->height = 4; }},
      {"capsule axis", [this] { capsule->direction = CapsuleAxis::Z; }},
      {"mover radius", [this] { mover->radius = 0.3f; }},
      {"mover height", [this] { mover->height = 1.2f; }},
      {"own move", [this] { box->transform().localPosition.z += 2; }},
      {"parent turn", [this] { holder->localRotation = Quat::Euler(10, 0, 0); }},
      {"parent scale", [this] { holder->localScale = {2, 1, 1}; }},
  };
  // All four shapes are read before each change, so that anything remembered from that read would
  // show up as a stale result afterwards. All four are compared again after it, including those
  // the change should leave alone.
  for (const Case& c : cases) {
    (void)box->WorldShape(), (void)sphere->WorldShape(), (void)capsule->WorldShape(), (void)mover->WorldShape();
    c.apply();
    EXPECT_TRUE(SameShape(box->WorldShape(), Twin<BoxCollider>(*box, [this](BoxCollider& t) {
      t.size = box->size;
      t.center = box->center;
    }))) << c.change;
    // Only the settings that some case changes are copied. A new case that touches another one,
    // such as the sphere's centre, must copy it here too, or the twin keeps the default and the
    // comparison fails.
    EXPECT_TRUE(SameShape(sphere->WorldShape(), Twin<SphereCollider>(*sphere, [this](SphereCollider& t) {
      t.radius = sphere->radius;
    }))) << c.change;
    EXPECT_TRUE(SameShape(capsule->WorldShape(), Twin<CapsuleCollider>(*capsule, [this](CapsuleCollider& t) {
      t.radius = capsule->radius;
      t.height = capsule->height;
      t.direction = capsule->direction;
    }))) << c.change;
    EXPECT_TRUE(SameShape(mover->WorldShape(), Twin<CharacterController>(*mover, [this](CharacterController& t) {
      t.radius = mover->radius;
      t.height = mover->height;
    }))) << c.change;
  }
}

}  // namespace
}  // namespace pr::test
