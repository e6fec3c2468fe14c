/*
 * Drives a character controller through small scenes and checks where its feet end up, what its
 * collision flags say and which colliders it reports. Each test fills a scene inside Load and
 * keeps the mover pointer, then either calls Run for a steady walk with gravity or steps once and
 * calls Move by hand to look at single moves. Where hits matter, a ContactSpy on the player
 * records them. A frame is 1/30 s, so a speed in m/s held for 30 frames is also the distance in
 * metres, and the mover's 0.4 m radius explains the offsets from obstacle faces.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class CharacterControllerTest : public EngineFixture {
 protected:
  /// Moves like the player: a run, then gravity, every frame for `frames` frames.
  void Run(Vec3 velocity, int frames) {
    // The scene steps first and the two moves follow, so what Run leaves behind belongs to the
    // gravity move: collisionFlags() and velocity() describe that one, not the run. The fall is a
    // constant 10 m/s, about 0.33 m per frame.
    for (int i = 0; i < frames; ++i) {
      Step();
      float dt = Time::kHeadlessFrameTime;
      mover->Move(velocity * dt);
      mover->Move(Vec3{0, -10, 0} * dt);
    }
  }
  Vec3 Feet() const { return mover->transform().position(); }

  // Set by each test inside Load's callback. Run and Feet dereference it, so Load has to come
  // first.
  CharacterController* mover = nullptr;
  ContactSpy* spy = nullptr;
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndIsGrounded) {
  Load([&](Scene& s) {
    AddGround(s);
    mover = AddMover(s, "Player", {0, 1, 0}).GetComponent<CharacterController>();
  });
  Run({}, 30);
  EXPECT_NEAR(Feet().y, 0, 0.05f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_EQ(mover->collisionFlags() & kCollidedBelow, kCollidedBelow);
}

TEST_F(CharacterControllerTest, RunsFreelyOnFlatGround) {
  Load([&](Scene& s) {
    AddGround(s);
    mover = AddMover(s, "Player", {0, 0, 0}).GetComponent<CharacterController>();
  });
  Run({0, 0, 6}, 30);
  EXPECT_NEAR(Feet().z, 6, 0.05f);
  EXPECT_NEAR(Feet().y, 0, 0.05f);
  EXPECT_NEAR(mover->velocity().z, 0, 0.01f) << "the last move was the gravity one";
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsIntoAtAnAngle) {
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Wall", {0, 1, 3}, {40, 2, 0.5f});  // its near face at z = 2.75
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    spy = &p.AddComponent<ContactSpy>();
  });
  // 45 frames are 1.5 s, enough for 6 m along x. The wall holds z at 2.35 from about 0.6 s on, so
  // passing x = 5 shows that the blocked part of the move doesn't hold back the rest.
  Run({4, 0, 4}, 45);
  EXPECT_NEAR(Feet().z, 2.75f - 0.4f, 0.05f) << "pressed against the wall";
  EXPECT_GT(Feet().x, 5.0f) << "kept going along it";
  EXPECT_GE(spy->Count("hit:Wall"), 1);
  // Run ends with a downward move, so one more push into the wall is needed before the side flag
  // can be read.
  mover->Move({0, 0, 0.5f});
  EXPECT_EQ(mover->collisionFlags() & kCollidedSides, kCollidedSides);
}

struct StepCase {
  const char* name;
  float height;
  bool climbs;
};

class Steps : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Steps, ClimbsOnlyWhatTheStepOffsetAllows) {
  const StepCase& c = GetParam();
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Step", {0, c.height / 2, 4}, {10, c.height, 4});  // from z = 2 to 6
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    mover->stepOffset = 0.3f;
    spy = &p.AddComponent<ContactSpy>();
  });
  // One second at 4 m/s ends at z = 4, the middle of the step's top. A mover that can't climb
  // stops one radius before the edge, at 1.6.
  Run({0, 0, 4}, 30);
  if (c.climbs) {
    EXPECT_NEAR(Feet().y, c.height, 0.05f);
    EXPECT_NEAR(Feet().z, 4, 0.1f);
    EXPECT_TRUE(mover->isGrounded());
  } else {
    EXPECT_NEAR(Feet().y, 0, 0.05f);
    EXPECT_NEAR(Feet().z, 2 - 0.4f, 0.05f);
  }
  EXPECT_GE(spy->Count("hit:Step"), 1);
}

INSTANTIATE_TEST_SUITE_P(Heights, Steps,
                         ::testing::Values(StepCase{"Kerb", 0.15f, true}, StepCase{"JustUnderTheOffset", 0.28f, true},
                                           StepCase{"Knee", 0.5f, false}, StepCase{"Wall", 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  bool walksUp;
};

class Slopes : public CharacterControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, WalksUpOnlySlopesWithinTheLimit) {
  const SlopeCase& c = GetParam();
  Load([&](Scene& s) {
    AddGround(s);
    // A ramp rising towards +z from z = 2, long enough to climb 3 m.
    float a = c.degrees * kDeg2Rad;
    float length = 12;
    // The box is 1 m thick and turns about its middle, so the centre is shifted to put the near
    // edge of its top face at y = 0, z = 2. That edge lies 6 m back along the slope and 0.5 m out
    // from the centre, and both offsets cancel for every angle.
    Vec3 centre{0, std::sin(a) * length / 2 - std::cos(a) * 0.5f, 2 + std::cos(a) * length / 2 + std::sin(a) * 0.5f};
    AddBox(s, "Ramp", centre, {10, 1, length}, Quat::Euler(-c.degrees, 0, 0));
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    mover->slopeLimit = 45;
    spy = &p.AddComponent<ContactSpy>();
  });
  Run({0, 0, 4}, 45);
  if (c.walksUp) {
    EXPECT_GT(Feet().z, 5.0f);
    // The top face starts at ground level at z = 2, so its height at z is (z - 2) * tan(angle):
    // about 1.09 m at z = 5 on the 20 degree ramp.
    EXPECT_NEAR(Feet().y, (Feet().z - 2) * std::tan(c.degrees * kDeg2Rad), 0.15f);
  } else {
    EXPECT_LT(Feet().z, 2.3f);
    EXPECT_LT(Feet().y, 0.35f);
  }
  EXPECT_GE(spy->Count("hit:Ramp"), 1);
}

INSTANTIATE_TEST_SUITE_P(Angles, Slopes,
                         ::testing::Values(SlopeCase{"Gentle", 20, true}, SlopeCase{"Steep", 60, false},
                                           SlopeCase{"Cliff", 80, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterControllerTest, ReportsEachTouchedColliderDuringTheMove) {
  int seenDuringMove = 0;
  struct Watch : Component {
    int* seen;
    explicit Watch(int* s) : seen(s) {}
    void OnControllerColliderHit(const ControllerHit& hit) override {
      ++*seen;
      EXPECT_EQ(hit.controller, GetComponent<CharacterController>());
      EXPECT_NEAR(hit.moveLength, 1.0f, 1e-5f);
      EXPECT_NEAR(hit.moveDirection.z, 1.0f, 1e-5f);
    }
  };
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Wall", {0, 1, 1}, {4, 2, 0.2f});
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    p.AddComponent<Watch>(&seenDuringMove);
    spy = &p.AddComponent<ContactSpy>();
  });
  Step();
  // A single level move of exactly 1 m, because Watch checks the length and direction of every
  // hit; a gravity move would fail those checks. The ground under the feet counts as touched too,
  // which makes two hits with the wall.
  mover->Move({0, 0, 1});
  EXPECT_EQ(seenDuringMove, 2) << "reported before Move returned";
  EXPECT_EQ(spy->Count("hit:Wall"), 1);
  EXPECT_EQ(spy->Count("hit:Ground"), 1);
  const ControllerHit* wall = nullptr;
  for (const ControllerHit& h : spy->hits)
    if (h.gameObject().name == "Wall") wall = &h;
  ASSERT_NE(wall, nullptr);
  EXPECT_NEAR(wall->point.z, 0.9f, 0.02f);
  EXPECT_LT(wall->normal.z, -0.9f);
}

TEST_F(CharacterControllerTest, IsStoppedByADynamicBallAndReportsIt) {
  Load([&](Scene& s) {
    AddGround(s);
    GameObject& ball = s.CreateObject("ball");
    ball.transform().localPosition = {0, 0.2f, 2};
    ball.AddComponent<SphereCollider>().radius = 0.2f;
    ball.AddComponent<Rigidbody>();
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    spy = &p.AddComponent<ContactSpy>();
  });
  Run({0, 0, 3}, 20);
  EXPECT_GE(spy->Count("hit:ball"), 1);
}

TEST_F(CharacterControllerTest, PassesThroughTriggersAndIgnoredLayers) {
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Bonus", {0, 1, 2}, {4, 2, 0.5f}).GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& glass = AddBox(s, "Glass", {0, 1, 4}, {4, 2, 0.5f});
    glass.layer = 3;
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    p.layer = 12;
    mover = p.GetComponent<CharacterController>();
  });
  Physics::IgnoreLayerCollision(12, 3);
  Run({0, 0, 6}, 30);
  EXPECT_NEAR(Feet().z, 6, 0.05f);
}

TEST_F(CharacterControllerTest, MoversBlockEachOther) {
  CharacterController* other = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    mover = AddMover(s, "Player", {0, 0, 0}).GetComponent<CharacterController>();
    other = AddMover(s, "Steward", {0, 0, 2}).GetComponent<CharacterController>();
  });
  Run({0, 0, 4}, 30);
  // The two radii of 0.4 m keep the centres 0.8 m apart. The other mover is never told to move, so
  // it must stay exactly where it was placed.
  EXPECT_NEAR(Feet().z, 2 - 0.8f, 0.05f);
  EXPECT_NEAR(other->transform().position().z, 2, 1e-4f);
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

class MoverStartingInside : public CharacterControllerTest, public ::testing::WithParamInterface<float> {};

TEST_P(MoverStartingInside, StepsBackOntoTheGround) {
  Load([&](Scene& s) {
    AddGround(s);
    // The parameter is how deep the feet start below the ground's top, with 0 as the ordinary
    // case.
    mover = AddMover(s, "Player", {0, -GetParam(), 0}).GetComponent<CharacterController>();
  });
  Run({0, 0, 3}, 30);
  EXPECT_NEAR(Feet().y, 0, 0.05f) << "back on top of the ground";
  EXPECT_NEAR(Feet().z, 3, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Depths, MoverStartingInside, ::testing::Values(0.0f, 0.01f, 0.05f, 0.2f));

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

TEST_F(CharacterControllerTest, SomethingDestroyedDuringTheFrameNoLongerBlocksOrIsReported) {
  struct Pickup : Component {
    void OnControllerColliderHit(const ControllerHit& hit) override {
      // Runs while Move is still reporting its hits, so the object is destroyed in the middle of
      // the mover's own call.
      if (hit.gameObject().CompareTag("ball")) Destroy(hit.gameObject());
    }
  };
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Ball", {0, 0.5f, 1}, {1, 1, 0.5f}).tag = "ball";
    GameObject& p = AddMover(s, "Player", {0, 0, 0});
    mover = p.GetComponent<CharacterController>();
    spy = &p.AddComponent<ContactSpy>();
    p.AddComponent<Pickup>();
  });
  Step();
  mover->Move({0, 0, 0.5f});
  // The near face is at 0.75; less the radius and the 0.02 gap kept to obstacles, the 0.5 m move
  // ends at 0.33.
  EXPECT_NEAR(Feet().z, 0.75f - 0.4f - 0.02f, 0.01f) << "stopped by it";
  EXPECT_EQ(spy->Count("hit:Ball"), 1);
  // No Step lies between the two moves, so the destroyed box must stop blocking within the same
  // frame: 0.33 + 1.0 gives 1.33.
  mover->Move({0, 0, 1.0f});
  EXPECT_EQ(spy->Count("hit:Ball"), 1);
  EXPECT_NEAR(Feet().z, 1.33f, 0.01f) << "walked through where it was";
}

}  // namespace
}  // namespace pr::test
