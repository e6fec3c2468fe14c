// The mesh baked from a scene's static solid colliders when the scene is built.
#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

BoxCollider& Box(Scene& s, const char* name, Vec3 centre, Vec3 size, float yaw = 0) {
  GameObject& o = s.CreateObject(name);
  o.transform().SetPosition(centre);
  o.transform().SetLocalEulerAngles({0, yaw, 0});
  auto& box = o.AddComponent<BoxCollider>();
  box.size = size;
  return box;
}

/// A 105 × 68 m pitch on a floor, boards round it, and an agent (which brings the system).
void Pitch(Scene& s) {
  Box(s, "Ground", {0, -0.5f, 0}, {125, 1, 90});
  for (float z : {-38.0f, 38.0f}) Box(s, "Board", {0, 0.45f, z}, {110, 0.9f, 0.15f});
  for (float x : {-57.5f, 57.5f}) Box(s, "Board", {x, 0.45f, 0}, {0.15f, 0.9f, 76});
  s.CreateObject("Agent").AddComponent<NavMeshAgent>();
}

class NavigationBakeTest : public test::EngineFixture {
 protected:
  NavigationSystem& nav() { return engine->System<NavigationSystem>(); }
  bool OnMesh(Vec3 p, float across = 0.3f) {
    Vec3 found;
    return nav().SamplePosition(p, across, &found) && std::fabs(found.y - p.y) < 0.15f;
  }
};

TEST_F(NavigationBakeTest, BakesTheStaticSolidsWhenTheSceneIsBuilt) {
  Load([](Scene& s) {
    Pitch(s);
    Box(s, "Trigger", {10, 0.5f, 0}, {6, 1, 6}).isTrigger = true;  // no obstacle
    GameObject& crate = Box(s, "Crate", {-10, 0.5f, 0}, {2, 1, 2}).gameObject();
    crate.AddComponent<Rigidbody>();  // moves: no obstacle either
  });
  ASSERT_TRUE(nav().hasMesh());
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({10, 0, 0}));
  EXPECT_TRUE(OnMesh({-10, 0, 0}));
  EXPECT_FALSE(OnMesh({0, 0, 38}, 0.5f));  // under the board
  EXPECT_EQ(nav().crowdSize(), 1);
}

struct ObstacleCase {
  const char* name;
  Vec3 size;
  float yaw;
};
void PrintTo(const ObstacleCase& c, std::ostream* os) { *os << c.name; }

class ObstacleTops : public NavigationBakeTest, public ::testing::WithParamInterface<ObstacleCase> {};

// A hurdle lower than a step would otherwise get a walkable top, joined to the ground.
TEST_P(ObstacleTops, AreNeverWalkable) {
  const ObstacleCase& c = GetParam();
  Load([&](Scene& s) {
    Pitch(s);
    Box(s, "Obstacle", {0, c.size.y / 2, 0}, c.size, c.yaw);
  });
  EXPECT_FALSE(OnMesh({0, c.size.y, 0}, 0.4f));
  EXPECT_FALSE(OnMesh({0, 0, 0}, 0.4f));
  std::vector<Vec3> corners;
  Vec3 a = Quat::Euler(0, c.yaw, 0) * Vec3{0, 0, -4}, b = Quat::Euler(0, c.yaw, 0) * Vec3{0, 0, 4};
  ASSERT_TRUE(nav().CalculatePath(a, b, &corners));
  EXPECT_GT(corners.size(), 2u);  // round it, not over it
}

INSTANTIATE_TEST_SUITE_P(Cases, ObstacleTops,
                         ::testing::Values(ObstacleCase{"LowHurdle", {3, 0.3f, 0.3f}, 0},
                                           ObstacleCase{"Hurdle", {2.2f, 0.9f, 0.25f}, 0},
                                           ObstacleCase{"TurnedHurdle", {2.2f, 0.9f, 0.25f}, 35},
                                           ObstacleCase{"GoalStop", {0.3f, 2.44f, 2.5f}, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationBakeTest, AnAgentGoesRoundAHurdleNotThroughIt) {
  NavMeshAgent* agent = nullptr;
  Load([&](Scene& s) {
    Pitch(s);
    Box(s, "Hurdle", {0, 0.45f, 0}, {6, 0.9f, 0.25f});
    GameObject& o = s.CreateObject("Runner");
    o.transform().SetPosition({0, 0, -5});
    agent = &o.AddComponent<NavMeshAgent>();
  });
  agent->speed = 5;
  agent->SetDestination({0, 0, 5});
  bool through = false;
  for (int i = 0; i < 150; ++i) {
    Step();
    Vec3 p = agent->transform().position();
    through = through || (std::fabs(p.x) < 3 && std::fabs(p.z) < 0.13f);
  }
  EXPECT_FALSE(through);
  EXPECT_LT(Distance(agent->transform().position(), {0, 0, 5}), 0.3f);
}

TEST_F(NavigationBakeTest, BakesOnlyInsideTheScenesNavMeshArea) {
  Load([](Scene& s) {
    Box(s, "Floor", {0, -0.5f, 0}, {300, 1, 300});
    s.CreateObject("Area").AddComponent<NavMeshArea>().size = {60, 10, 40};
    s.CreateObject("Agent").AddComponent<NavMeshAgent>();
  });
  EXPECT_TRUE(OnMesh({25, 0, 15}));
  EXPECT_FALSE(OnMesh({100, 0, 100}, 2));
}

// A floor wider than the baked area is laid in one go, not cell by cell: it must land at its
// own height, wherever that is.
TEST_F(NavigationBakeTest, AFloorWiderThanTheAreaBakesAtItsOwnHeight) {
  for (float top : {0.0f, 3.7f, -12.25f}) {
    Load([&](Scene& s) {
      Box(s, "Floor", {0, top - 0.5f, 0}, {300, 1, 300});
      Box(s, "Crate", {5, top + 0.5f, 0}, {2, 1, 2});
      s.CreateObject("Area").AddComponent<NavMeshArea>().size = {40, 10, 30};
      s.CreateObject("Agent").AddComponent<NavMeshAgent>();
    });
    Vec3 found;
    ASSERT_TRUE(nav().SamplePosition({-5, top, 3}, 0.3f, &found)) << top;
    EXPECT_NEAR(found.y, top, 0.02f) << top;
    EXPECT_FALSE(OnMesh({5, top, 0}, 0.5f)) << top;  // the crate on it is still a hole
  }
}

// Undersides of ground are left out of the bake only where nothing walks below them.
TEST_F(NavigationBakeTest, NobodyWalksUnderALowThickPlatform) {
  Load([](Scene& s) {
    Pitch(s);
    Box(s, "Platform", {0, 1.85f, 0}, {10, 1.3f, 10});  // 1.2 m clear below, 2.5 m to its top
  });
  EXPECT_TRUE(OnMesh({0, 2.5f, 0}));
  EXPECT_FALSE(OnMesh({0, 0, 0}, 1));
  EXPECT_TRUE(OnMesh({0, 0, 8}));
}

TEST_F(NavigationBakeTest, EachSceneGetsItsOwnMesh) {
  engine->SetBuildList({{"Small", [](Scene& s) {
                           Box(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
                           s.CreateObject("Agent").AddComponent<NavMeshAgent>();
                         }},
                        {"Wide", [](Scene& s) {
                           Box(s, "Floor", {100, -0.5f, 0}, {20, 1, 20});
                           s.CreateObject("Agent").AddComponent<NavMeshAgent>();
                         }}});
  engine->LoadSceneNow(0);
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  engine->LoadScene("Wide");
  Step();
  EXPECT_FALSE(OnMesh({0, 0, 0}));
  EXPECT_TRUE(OnMesh({100, 0, 0}));
}

TEST_F(NavigationBakeTest, ASceneWithoutGroundHasNoMeshAndAgentsStandStill) {
  NavMeshAgent* agent = nullptr;
  Load([&](Scene& s) {
    Box(s, "Pillar", {0, 1, 0}, {1, 2, 1});
    agent = &s.CreateObject("Agent").AddComponent<NavMeshAgent>();
  });
  EXPECT_FALSE(nav().hasMesh());
  EXPECT_TRUE(agent->SetDestination({5, 0, 5}));
  Step(10);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_EQ(agent->transform().position(), Vec3{});
}

}  // namespace
}  // namespace pr
