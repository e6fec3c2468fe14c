// Agents on a baked mesh: they go round obstacles, stop where asked, keep out of each other's
// way, and stand still while disabled.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// A 120 × 80 m floor whose top is at y = 0, and a 20 m wall across the middle.
std::vector<NavBox> FloorWithWall() {
  // Each box is a centre, a rotation, half extents and a flag that is true for the floor and false
  // for the wall. The floor's top is -0.5 + 0.5 = 0. The wall spans x from -10 to 10, y from 0 to
  // 2 and z from -0.25 to 0.25.
  return {{{0, -0.5f, 0}, {}, {60, 0.5f, 40}, true}, {{0, 1, 0}, {}, {10, 1, 0.25f}, false}};
}

// Tests create their agents inside the callback given to Build, so their agent pointers are null
// until Build has run it. Speeds and destinations are set afterwards, when there is a mesh to plan
// on.
class NavMeshAgentTest : public test::EngineFixture {
 protected:
  NavMeshAgent& MakeAgent(Vec3 at, const char* name = "Agent") {
    GameObject& o = scene().CreateObject(name);
    // The position is set before the component is added, so the agent starts out at `at`.
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
  /// A scene with the given agents, baked on `boxes`.
  void Build(std::function<void()> place, std::vector<NavBox> boxes = FloorWithWall()) {
    // The agents exist before the mesh does, so the bake has to take in agents that are already in
    // the scene.
    Load([&](Scene&) { place(); });
    ASSERT_EQ(nav().Bake(boxes), BakeResult::Baked);
  }
  NavigationSystem& nav() { return engine->System<NavigationSystem>(); }
  /// Steps until `done` or `seconds` run out; returns whether it got done.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // Counts 30 frames to the second, so 20 seconds is 600 steps. `done` runs before every step
    // and once more after the last, which lets tests also use it to take a sample each frame.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
};

TEST_F(NavMeshAgentTest, ReachesADestinationRoundAnObstacle) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({0, 0, -6}); });
  agent->speed = 5;
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  bool crossedTheWall = false;
  bool arrived = StepUntil(
      [&] {
        Vec3 p = agent->transform().position();
        // This is the wall's own footprint. At 5 m/s a frame covers about 0.17 m, less than the
        // wall's 0.5 m thickness, so a straight crossing cannot slip between two samples.
        if (std::fabs(p.x) < 10 && std::fabs(p.z) < 0.25f) crossedTheWall = true;
        return Distance(p, {0, 0, 6}) < 0.2f;
      },
      20);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(crossedTheWall);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_LT(agent->remainingDistance(), 0.2f);
  EXPECT_NEAR(agent->transform().position().y, 0, 0.05f);  // stands on the floor
}

TEST_F(NavMeshAgentTest, PlansRoundTheWallWithAPathLongerThanTheStraightLine) {
  // No agent is placed: the path query needs only the mesh.
  Build([] {});
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav().CalculatePath({0, 0, -6}, {0, 0, 6}, &corners));
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += Distance(corners[i - 1], corners[i]);
  // The straight line is 12 m. Going by the wall's end at (10, 0) takes two legs of about 11.7 m,
  // some 23.3 m, so 20 tells a way round from a way through.
  EXPECT_GT(length, 20);
  EXPECT_GT(nav().polygonCount(), 0);
}

// One way of stopping an agent, and whether it should also take the agent out of the navigation
// system's crowd.
struct StillCase {
  const char* name;
  std::function<void(NavMeshAgent&)> act;
  bool leavesTheCrowd;
};
// GoogleTest finds this by its name and prints the case's name in failure messages.
void PrintTo(const StillCase& c, std::ostream* os) { *os << c.name; }

class AgentsThatStayPut : public NavMeshAgentTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(AgentsThatStayPut, DoNotMove) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  // Gets the agent under way first, so that the act has to stop a moving agent.
  agent->SetDestination({20, 0, -10});
  Step(3);
  GetParam().act(*agent);
  // Asked again after the act: a new destination must not set the agent going.
  agent->SetDestination({20, 0, 10});
  Vec3 before = agent->transform().position();
  Step(30);
  EXPECT_LT(Distance(agent->transform().position(), before), 1e-4f);
  // With zero speed the agent stands still but remains in the crowd; disabled or inactive, it
  // leaves it.
  EXPECT_EQ(nav().crowdSize(), GetParam().leavesTheCrowd ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AgentsThatStayPut,
    ::testing::Values(StillCase{"Disabled", [](NavMeshAgent& a) { a.SetEnabled(false); }, true},
                      StillCase{"OnAnInactiveObject", [](NavMeshAgent& a) { a.gameObject().SetActive(false); }, true},
                      StillCase{"WithNoSpeed",
                                [](NavMeshAgent& a) {
                                  a.speed = 0;
                                  a.acceleration = 1000;  // stops within the frame
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, ReenabledAgentRejoinsAndMovesAgain) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  agent->SetEnabled(false);
  // A disabled agent refuses a destination.
  EXPECT_FALSE(agent->SetDestination({20, 0, -10}));
  agent->SetEnabled(true);
  // No Step comes between, so enabling has to put the agent back on the mesh at once.
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetDestination({-10, 0, -10}));
  EXPECT_TRUE(StepUntil([&] { return Distance(agent->transform().position(), {-10, 0, -10}) < 0.2f; }, 10));
}

TEST_F(NavMeshAgentTest, WarpTeleportsAndDropsThePath) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  agent->SetDestination({20, 0, -10});
  Step(5);
  ASSERT_TRUE(agent->Warp({30, 0, 20}));
  EXPECT_LT(Distance(agent->transform().position(), {30, 0, 20}), 0.05f);
  // Gives a leftover path fifteen frames in which to pull the agent away from where it was warped.
  Step(15);
  EXPECT_LT(Distance(agent->transform().position(), {30, 0, 20}), 0.05f);
  EXPECT_FALSE(agent->hasPath());
  EXPECT_FALSE(agent->Warp({500, 0, 500}));  // nowhere near the mesh: stays
  EXPECT_LT(Distance(agent->transform().position(), {30, 0, 20}), 0.05f);
}

struct OffMeshCase {
  const char* name;
  Vec3 asked;
  Vec3 expected;  // nearest walkable point: the edge less the walker's clearance and a cell or two
  float tolerance;
};
void PrintTo(const OffMeshCase& c, std::ostream* os) { *os << c.name; }

class OffMeshDestinations : public NavMeshAgentTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMeshDestinations, GoToTheNearestPointOnTheMesh) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({30, 0, -10}); });
  agent->speed = 8;
  agent->acceleration = 20;
  ASSERT_TRUE(agent->SetDestination(GetParam().asked));
  // Velocity is also near zero before the agent sets off, so the clock must pass 1 s before
  // standing still counts as arrival.
  StepUntil([&] { return !agent->pathPending() && agent->velocity().Length() < 0.01f && Time::Now() > 1; }, 30);
  Vec3 p = agent->transform().position();
  EXPECT_NEAR(p.x, GetParam().expected.x, GetParam().tolerance);
  EXPECT_NEAR(p.z, GetParam().expected.z, GetParam().tolerance);
  EXPECT_NEAR(p.y, 0, 0.05f);
}

// The floor ends at x = 60, so 75 comes back to about 59.6. A point 3 m up drops to the floor
// below it. Inside the wall, z = -0.1 is nearer the face at -0.25 than the one at 0.25, so the
// agent ends on the negative side, clear of the wall.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffMeshDestinations,
    ::testing::Values(OffMeshCase{"BeyondTheFloorsEdge", {75, 0, -10}, {59.6f, 0, -10}, 0.3f},
                      OffMeshCase{"HighAboveTheFloor", {20, 3, 5}, {20, 0, 5}, 0.2f},
                      OffMeshCase{"InsideTheWall", {5, 0, -0.1f}, {5, 0, -1.2f}, 0.6f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, StopsAtTheStoppingDistance) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  agent->stoppingDistance = 3;
  agent->SetDestination({0, 0, -10});
  // The 2 s minimum keeps the standstill at the start from passing for the stop at the end.
  StepUntil([&] { return Time::Now() > 2 && agent->velocity().Length() < 0.01f; }, 20);
  float left = Distance(agent->transform().position(), {0, 0, -10});
  EXPECT_GT(left, 2.5f);
  EXPECT_LT(left, 3.3f);
}

TEST_F(NavMeshAgentTest, SpeedsUpAtItsAccelerationToItsSpeed) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-30, 0, -10}); });
  agent->speed = 6;
  agent->acceleration = 3;
  agent->SetDestination({30, 0, -10});
  Step(2);
  // Two frames at 3 m/s² give at most 3 * 2 / 30 = 0.2 m/s.
  EXPECT_LE(agent->velocity().Length(), 3 * 2.0f / 30 + 1e-3f);
  // Reaching 6 m/s at 3 m/s² takes 2 s, or 60 frames, so 90 more are enough to level off.
  Step(90);
  EXPECT_NEAR(agent->velocity().Length(), 6, 0.05f);
}

TEST_F(NavMeshAgentTest, TurnsTowardsItsWayAtItsAngularSpeed) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  agent->transform().SetRotation(Quat::LookRotation({-1, 0, 0}));  // facing away
  agent->angularSpeed = 90;
  agent->acceleration = 100;
  agent->SetDestination({20, 0, -10});
  // The first frame sets the agent off; the turn is measured from the rotation after it.
  Step(1);
  Quat start = agent->transform().rotation();
  Step(15);  // half a second
  // 15 frames at 90 degrees a second make 45 degrees, and the bounds allow 40 to 49.
  EXPECT_LE(AngleDegrees(start, agent->transform().rotation()), 45 + 4);
  EXPECT_GE(AngleDegrees(start, agent->transform().rotation()), 40);
  // The half turn takes 2 s, or 60 frames. By now 76 have run, so the agent must face along +x.
  Step(60);
  EXPECT_GT(Dot(agent->transform().forward(), {1, 0, 0}), 0.99f);
}

TEST_F(NavMeshAgentTest, WrittenVelocityTakesEffectAtOnce) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  agent->SetDestination({20, 0, -10});
  Step(60);
  ASSERT_GT(agent->velocity().Length(), 3);
  agent->SetVelocity({});
  EXPECT_EQ(agent->velocity().Length(), 0);
  Step(1);
  // The destination still stands, so the agent speeds up again, but by no more than one frame's
  // worth of acceleration.
  EXPECT_LT(agent->velocity().Length(), agent->acceleration / 30 + 1e-3f);
}

TEST_F(NavMeshAgentTest, FollowsWhenGameCodeMovesItsObject) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-20, 0, -10}); });
  // With no speed of its own, any movement comes from the writes to the transform below.
  agent->speed = 0;
  Step(2);
  agent->transform().Translate({0.5f, 0, 0});  // a lunge
  Step(1);
  EXPECT_NEAR(agent->transform().position().x, -19.5f, 0.01f);
  agent->transform().SetPosition({10, 0, 20});  // a respawn
  Step(1);
  EXPECT_LT(Distance(agent->transform().position(), {10, 0, 20}), 0.01f);
  // After the jump the agent must also plan from its new place, not from where it stood before.
  agent->speed = 4;
  agent->SetDestination({10, 0, 25});
  EXPECT_TRUE(StepUntil([&] { return Distance(agent->transform().position(), {10, 0, 25}) < 0.2f; }, 10));
}

// A vault: game code carries the agent over an obstacle, through the hole it leaves in the mesh.
TEST_F(NavMeshAgentTest, GameCodeCanCarryItOverAnObstacle) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({0, 0, -2}); });
  agent->speed = 0;
  Step(2);
  // 40 frames of 0.1 m carry it from z = -2 to z = 2, across the wall. It must not be pulled back
  // to the mesh on the way.
  for (int f = 0; f < 40; ++f) {
    agent->transform().Translate({0, 0, 0.1f});
    Step();
  }
  EXPECT_NEAR(agent->transform().position().z, 2, 0.05f);
  agent->speed = 4;
  agent->SetDestination({0, 0, 6});
  // 4 m at 4 m/s takes little over a second, so 3 s leaves no time for a detour back round the
  // wall.
  EXPECT_TRUE(StepUntil([&] { return Distance(agent->transform().position(), {0, 0, 6}) < 0.2f; }, 3));
}

TEST_F(NavMeshAgentTest, AgentsKeepOutOfEachOthersWay) {
  // They start 16 m apart on one line and swap places, so they meet head on unless they steer
  // aside.
  NavMeshAgent *a = nullptr, *b = nullptr;
  Build([&] {
    a = &MakeAgent({-8, 0, -20}, "A");
    b = &MakeAgent({8, 0, -20}, "B");
  });
  a->SetDestination({8, 0, -20});
  b->SetDestination({-8, 0, -20});
  float closest = 1e9f;
  StepUntil(
      [&] {
        // Sampled before each step, so the smallest distance of the whole run is kept and not just
        // the last one.
        closest = std::min(closest, Distance(a->transform().position(), b->transform().position()));
        return Distance(a->transform().position(), {8, 0, -20}) < 0.3f &&
               Distance(b->transform().position(), {-8, 0, -20}) < 0.3f;
      },
      20);
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5 m, with a little give
  EXPECT_LT(Distance(a->transform().position(), {8, 0, -20}), 0.3f);
  EXPECT_LT(Distance(b->transform().position(), {-8, 0, -20}), 0.3f);
}

TEST_F(NavMeshAgentTest, AChasedGoalThatKeepsMovingIsFollowed) {
  NavMeshAgent* agent = nullptr;
  Build([&] { agent = &MakeAgent({-30, 0, -20}); });
  agent->speed = 6;
  for (int frame = 0; frame < 300; ++frame) {
    float t = frame / 30.0f;
    // The goal moves at 3 m/s along x and up to 4 along z, so at most 5 m/s, which an agent at 6
    // can keep up with.
    Vec3 goal{-20 + 3 * t, 0, -20 + 4 * std::sin(t)};
    // Asking for the same goal twice a frame must not cost the agent its progress.
    for (int step = 0; step < 2; ++step) agent->SetDestination(goal);  // as often as physics steps
    Step();
  }
  // Where the goal is at t = 10 s, the end of the 300 frames.
  Vec3 goal{-20 + 3 * 10.0f, 0, -20 + 4 * std::sin(10.0f)};
  EXPECT_LT(Distance(agent->transform().position(), goal), 1.0f);
}

// Same scene, same steps: the crowd ends bit for bit where it ended before.
TEST(NavMeshAgentDeterminism, ACrowdRunTwiceEndsInTheSamePlaces) {
  // Each run has its own engine and agent list, so nothing carries over from the first to the
  // second.
  auto run = [] {
    Engine engine;
    std::vector<NavMeshAgent*> agents;
    engine.SetBuildList({{"Crowd", [&](Scene& s) {
                            for (int i = 0; i < 12; ++i) {
                              GameObject& o = s.CreateObject("Agent");
                              o.transform().SetPosition({-20.0f + 3 * i, 0, -15});
                              agents.push_back(&o.AddComponent<NavMeshAgent>());
                            }
                          }}});
    // Loading runs the builder that fills `agents`, so it must come before the bake and the loop
    // that uses them.
    engine.LoadSceneNow(0);
    engine.System<NavigationSystem>().Bake(FloorWithWall());
    std::vector<Vec3> out;
    for (int f = 0; f < 120; ++f) {
      // All twelve share one goal that swings between x = -10 and 10, so they crowd together and
      // replan while avoiding each other.
      for (NavMeshAgent* a : agents) a->SetDestination({std::sin(f * 0.05f) * 10, 0, 12});
      engine.RunFrame(Time::kHeadlessFrameTime);
    }
    // Positions are copied out here because the agents die with the engine when the lambda
    // returns.
    for (NavMeshAgent* a : agents) out.push_back(a->transform().position());
    return out;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace pr
