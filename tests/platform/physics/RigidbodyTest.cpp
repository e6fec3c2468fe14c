/*
 * Checks how rigid bodies move under gravity, drag and forces, and how they meet the ground,
 * walls, kinematic bodies and moved solids. Each test builds its bodies in Load, sets velocities
 * or forces afterwards, and then runs frames before reading the transforms and velocities. Thirty
 * frames make one second, which holds 50 physics steps of 0.02 s, and the expected numbers are
 * worked out from that. The last test repeats a busy scene on a fresh engine and compares the
 * results exactly.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

enum class Shape { Sphere, Box, Capsule };

struct FallCase {
  const char* name;
  Shape shape;
  float restingCentreY;  // where its centre settles on a floor at y = 0
};

class FallingBody : public EngineFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallingBody, ComesToRestOnTheGround) {
  const FallCase& c = GetParam();
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    GameObject& o = s.CreateObject("Body");
    o.transform().localPosition = {0, 5, 0};
    switch (c.shape) {
      case Shape::Sphere:
        o.AddComponent<SphereCollider>().radius = 0.5f;
        break;
      case Shape::Box:
        o.AddComponent<BoxCollider>().size = {1, 1, 1};
        break;
      case Shape::Capsule:
        // Laid along x so that it rests stably on its side, with its centre one radius above the
        // floor. Standing on its end it could topple.
        o.AddComponent<CapsuleCollider>().direction = CapsuleAxis::X;
        break;
    }
    body = &o.AddComponent<Rigidbody>();
  });
  // Free fall reaches about 4.9 m/s by now. The ground is met after roughly one second, which
  // leaves the rest of the four seconds below for bounces to die out.
  StepSeconds(0.5f);
  EXPECT_LT(body->velocity().y, -2.0f) << "falls";
  StepSeconds(4.0f);
  Vec3 p = body->transform().position();
  EXPECT_NEAR(p.y, c.restingCentreY, 0.05f);
  EXPECT_NEAR(p.x, 0, 0.05f);
  EXPECT_LT(body->velocity().Length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FallingBody,
                         ::testing::Values(FallCase{"Sphere", Shape::Sphere, 0.5f}, FallCase{"Box", Shape::Box, 0.5f},
                                           FallCase{"LyingCapsule", Shape::Capsule, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

class RigidbodyTest : public EngineFixture {
 protected:
  // The mass, drag and gravity settings keep their defaults, so tests change them through the
  // returned body.
  Rigidbody& AddBall(Scene& s, Vec3 at) {
    GameObject& o = s.CreateObject("ball");
    o.transform().localPosition = at;
    o.AddComponent<SphereCollider>().radius = 0.2f;
    return o.AddComponent<Rigidbody>();
  }
};

TEST_F(RigidbodyTest, FallsAtOneGravity) {
  Rigidbody* body = nullptr;
  Load([&](Scene& s) { body = &AddBall(s, {0, 100, 0}); });
  Step(30);  // one second
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.1f);
  // The exact fall is 4.9 m. Moving in 50 steps, each with the velocity already raised, adds about
  // 0.1 m, which the tolerance has to allow for.
  EXPECT_NEAR(body->transform().position().y, 100 - 0.5f * 9.81f, 0.2f);
}

TEST_F(RigidbodyTest, WithoutGravityKeepsItsVelocity) {
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    body = &AddBall(s, {0, 10, 0});
    body->useGravity = false;
  });
  body->SetVelocity({2, 0, 0});
  Step(30);
  EXPECT_NEAR(body->transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(body->transform().position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsItDown) {
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    body = &AddBall(s, {0, 10, 0});
    body->useGravity = false;
    body->drag = 1.0f;
  });
  body->SetVelocity({10, 0, 0});
  Step(30);
  // 50 steps of 1 / (1 + 0.02)
  EXPECT_NEAR(body->velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
}

// Force and Acceleration act over the 0.02 s step, while Impulse and VelocityChange act at once.
// Force and Impulse are divided by the mass: a push of 100 gives 100 * 0.02 / 2 = 1 m/s as a
// force, but 2 m/s as an acceleration.
struct ForceCase {
  const char* name;
  ForceMode mode;
  Vec3 push;
  float expectedSpeed;  // after one step, for a 2 kg body
};

class ForceModes : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeTheVelocityByTheRightAmount) {
  const ForceCase& c = GetParam();
  Rigidbody* body = nullptr;
  Load([&](Scene& s) {
    body = &AddBall(s, {0, 10, 0});
    body->useGravity = false;
    body->mass = 2;
  });
  body->AddForce(c.push, c.mode);
  // An ordinary frame of 1/30 s isn't a whole number of physics steps, so the frame length is
  // given here.
  engine->RunFrame(Time::kFixedStep);  // exactly one physics step
  EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, {100, 0, 0}, 100 * 0.02f / 2},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, {100, 0, 0}, 100 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, {10, 0, 0}, 5},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, {10, 0, 0}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AKickedBallRollsAndSlowsDown) {
  Rigidbody* ball = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    ball = &AddBall(s, {0, 0.2f, 0});
    ball->mass = 0.45f;
    ball->angularDrag = 0.5f;
  });
  // Lets the ball settle on the ground before the kick, which gives it 5 / 0.45, about 11 m/s.
  Step(5);
  ball->AddForce(Vec3{0, 0, 1} * 5.0f, ForceMode::Impulse);
  Step(15);
  float early = ball->velocity().z;
  EXPECT_GT(early, 3.0f);
  // Rolling towards +z turns the ball about +x, so the sign shows the direction as well as the
  // spin.
  EXPECT_GT(ball->angularVelocity().x, 1.0f) << "it rolls, not slides";
  Step(60);
  EXPECT_LT(ball->velocity().z, early);
  EXPECT_GT(ball->transform().position().z, 4.0f);
  EXPECT_NEAR(ball->transform().position().y, 0.2f, 0.03f);
}

TEST_F(RigidbodyTest, AWallStopsAFastBall) {
  Rigidbody* ball = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Board", {0, 0.5f, 5}, {10, 1, 0.1f});
    ball = &AddBall(s, {0, 0.2f, 0});
    ball->mass = 0.45f;
  });
  ball->SetVelocity({0, 0, 60});  // 1.2 m per step, more than the ball and board are thick
  // The ball and the board together measure 0.5 m along the path, so a check of the end positions
  // alone could miss the contact altogether.
  Step(30);
  EXPECT_LT(ball->transform().position().z, 5.0f);
}

// Static solids are left out of Bullet's per-step box updates: one the game moves must still be met
// where it went, by a ball resting on it and by one rolling into it.
TEST_F(RigidbodyTest, BodiesMeetAStaticSolidWhereTheGameMovedIt) {
  Rigidbody* resting = nullptr;
  Rigidbody* rolling = nullptr;
  GameObject* shelf = nullptr;
  GameObject* board = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    shelf = &AddBox(s, "Shelf", {20, 1, 0}, {2, 0.2f, 2});
    board = &AddBox(s, "Board", {0, 0.5f, 30}, {10, 1, 0.1f});
    resting = &AddBall(s, {-20, 1.3f, 0});
    rolling = &AddBall(s, {0, 0.2f, 0});
  });
  // The solids enter the world at their old places first, so the moves below are changes to known
  // solids. The ball has sunk only about 2 cm by then.
  Step(2);
  shelf->transform().SetPosition({-20, 1, 0});  // under the falling ball before it drops past
  board->transform().SetPosition({0, 0.5f, 5});
  rolling->SetVelocity({0, 0, 10});
  StepSeconds(2);
  // The shelf's top is at 1.1, and the ball's radius of 0.2 puts its centre at 1.3, where it
  // started.
  EXPECT_NEAR(resting->transform().position().y, 1.3f, 0.05f) << "came to rest on the shelf";
  // At 10 m/s for two seconds the ball could get no further than z = 20, so only the board's new
  // place can stop it, not the old one at 30.
  EXPECT_LT(rolling->transform().position().z, 5.0f) << "stopped by the board";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  Rigidbody* pusher = nullptr;
  Rigidbody* ball = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    GameObject& o = AddBox(s, "Pusher", {0, 0.5f, -1}, {1, 1, 0.2f});
    pusher = &o.AddComponent<Rigidbody>();
    pusher->isKinematic = true;
    ball = &AddBall(s, {0, 0.2f, 0});
  });
  for (int i = 0; i < 30; ++i) {
    // The transform is moved before each frame, so that the physics of that frame sees the new
    // place and pushes the ball. Thirty moves of 0.1 m take it from -1 to 2.
    pusher->transform().Translate({0, 0, 0.1f});
    Step();
  }
  EXPECT_NEAR(pusher->transform().position().z, 2.0f, 1e-4f) << "physics never moves a kinematic body";
  EXPECT_GT(ball->transform().position().z, 2.0f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsIt) {
  Rigidbody* ball = nullptr;
  Load([&](Scene& s) {
    AddGround(s);
    ball = &AddBall(s, {0, 0.2f, 0});
  });
  Step(10);
  // The written pose must win over the one the simulation holds. The fall in the next frame shows
  // that the body goes on being simulated from the new place.
  ball->transform().SetPosition({20, 3, 20});
  Step();
  EXPECT_NEAR(ball->transform().position().x, 20, 1e-3f);
  EXPECT_NEAR(ball->transform().position().z, 20, 1e-3f);
  EXPECT_LT(ball->transform().position().y, 3.0f);
}

TEST_F(RigidbodyTest, CollisionEnterArrivesOnceForBothObjects) {
  ContactSpy* ballSpy = nullptr;
  ContactSpy* groundSpy = nullptr;
  Load([&](Scene& s) {
    groundSpy = &AddGround(s).AddComponent<ContactSpy>();
    Rigidbody& b = AddBall(s, {0, 1, 0});
    ballSpy = &b.gameObject().AddComponent<ContactSpy>();
  });
  // Two seconds cover the landing and a long rest, so a contact reported again for every step
  // would raise the count above one.
  Step(60);
  EXPECT_EQ(ballSpy->Count("hit-by:Ground"), 1);
  EXPECT_EQ(groundSpy->Count("hit-by:ball"), 1);
  ASSERT_EQ(ballSpy->collisions.size(), 1u);
  const Collision& c = ballSpy->collisions[0];
  EXPECT_NEAR(c.point.y, 0, 0.05f);
  EXPECT_GT(c.normal.y, 0.9f) << "from the ground towards the ball";
  // Falling 0.8 m until it touches gives the ball about 4 m/s, so the value must be the speed
  // before the impact and not after it.
  EXPECT_LT(c.relativeVelocity.y, -3.0f);
  EXPECT_EQ(groundSpy->collisions[0].rigidbody, ballSpy->GetComponent<Rigidbody>());
}

TEST_F(RigidbodyTest, ARunRepeatsExactly) {
  auto run = [&]() {
    // The old engine is destroyed before the next one is created, so that two never exist at once
    // and the run starts afresh.
    engine.reset();
    engine = std::make_unique<Engine>();
    std::vector<Rigidbody*> balls;
    CharacterController* runner = nullptr;
    Load([&](Scene& s) {
      AddGround(s);
      AddBox(s, "BoardN", {0, 0.5f, 6}, {14, 1, 0.2f});
      AddBox(s, "BoardE", {6, 0.5f, 0}, {0.2f, 1, 14}, Quat::Euler(0, 8, 0));
      for (int i = 0; i < 6; ++i) balls.push_back(&AddBall(s, {i * 0.5f - 1.5f, 0.5f + i * 0.3f, 0}));
      runner = AddMover(s, "Player", {-3, 0, -3}).GetComponent<CharacterController>();
    });
    for (int f = 0; f < 90; ++f) {
      // Kicks balls 0 to 4 at frames 0, 20, 40, 60 and 80. With six balls the index stays in range
      // up to frame 119; a longer run needs more balls.
      if (f % 20 == 0) balls[static_cast<std::size_t>(f / 20)]->AddForce({3, 0.5f, 4}, ForceMode::Impulse);
      Step();
      runner->Move(Vec3{1, 0, 1} * 0.2f);
    }
    // Positions are copied out as plain numbers, because the bodies go away with their engine when
    // the next run starts.
    std::vector<float> state;
    for (Rigidbody* b : balls) {
      Vec3 p = b->transform().position();
      state.insert(state.end(), {p.x, p.y, p.z});
    }
    return state;
  };
  std::vector<float> first = run();
  // Compared bit for bit, without tolerance: even a small difference in the order of work between
  // the runs could show in the last digits.
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace pr::test
