/*
 * Checks the physics queries: rays, sphere overlaps, closest points and the list of static solids.
 * Most tests build a row of boxes or a single shape in Load and then ask Physics directly, often
 * without running a frame, because a query has to see the scene as it is at that moment. The
 * StillColliders cases run frames first, so that a change made after a quiet spell must still
 * reach the queries. Parameterised tables hold the inputs with their expected answers, which
 * follow from the sizes and positions of the shapes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "PhysicsTestScene.h"
#include "support/EngineFixture.h"

namespace pr::test {
namespace {

class QueryTest : public EngineFixture {
 protected:
  // Three 1 m boxes in a row along +z at z = 2, 4, 6, on layers 8, 9 and 12.
  void BuildRow(Scene& s) {
    // Faces along z are at 1.5 to 2.5, 3.5 to 4.5 and 5.5 to 6.5; the distances and radii in the
    // tests below rely on these gaps. The mask of layer 12 is 1 << 12 = 4096.
    int layers[3] = {8, 9, 12};
    for (int i = 0; i < 3; ++i) {
      GameObject& o = AddBox(s, "Box" + std::to_string(i), {0, 0, 2.0f + 2 * i}, {1, 1, 1});
      o.layer = layers[i];
    }
  }
  static std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject().name);
    return out;
  }
};

struct MaskCase {
  const char* name;
  LayerMask mask;
  const char* firstHit;  // "" for none
  std::vector<std::string> all;
};

class RayMasks : public QueryTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, FilterWhatTheRayHits) {
  const MaskCase& c = GetParam();
  Load([&](Scene& s) { BuildRow(s); });
  Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  bool any = Physics::Raycast(ray, 100, c.mask, &hit);
  EXPECT_EQ(any, c.firstHit[0] != 0);
  if (any) {
    EXPECT_EQ(hit.gameObject().name, c.firstHit);
  }
  std::vector<std::string> all;
  for (const RaycastHit& h : Physics::RaycastAll(ray, 100, c.mask)) all.push_back(h.gameObject().name);
  // Compares the order as well as the names. Here the order along the ray is also the order of
  // creation.
  EXPECT_EQ(all, c.all);
}

INSTANTIATE_TEST_SUITE_P(Masks, RayMasks,
                         ::testing::Values(MaskCase{"Everything", kAllLayers, "Box0", {"Box0", "Box1", "Box2"}},
                                           MaskCase{"PadOnly", 1u << 8, "Box0", {"Box0"}},
                                           MaskCase{"ButtonAndPlayer", (1u << 9) | 4096u, "Box1", {"Box1", "Box2"}},
                                           MaskCase{"PlayerOnly", 4096u, "Box2", {"Box2"}},
                                           MaskCase{"Nothing", 1u << 3, "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastGivesPointNormalAndDistanceAndStopsAtMaxDistance) {
  Load([&](Scene& s) { BuildRow(s); });
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100, kAllLayers, &hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 1.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // 1.4 m ends just short of Box0's near face at 1.5. The 4 m ray below passes the faces at 1.5
  // and 3.5 but not the one at 5.5, hence two hits.
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 1.4f));
  EXPECT_EQ(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 4.0f).size(), 2u);
}

TEST_F(QueryTest, QueriesCanLeaveTriggersOut) {
  Load([&](Scene& s) {
    BuildRow(s);
    Find("Box0")->GetComponent<Collider>()->isTrigger = true;
  });
  RaycastHit hit;
  // The last argument leaves triggers out, so the ray goes through Box0 and ends on Box1. Without
  // that argument, as in the last overlap below, a trigger is found like any other collider.
  ASSERT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100, kAllLayers, &hit, false));
  EXPECT_EQ(hit.gameObject().name, "Box1");
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 2}, 0.6f, kAllLayers, false)), std::vector<std::string>{});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 2}, 0.6f)), std::vector<std::string>{"Box0"});
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouchesOnTheMaskedLayers) {
  Load([&](Scene& s) { BuildRow(s); });
  // The sphere spans z = 2.4 to 3.6 and so reaches into both neighbours; with a radius of 0.4 it
  // spans 2.6 to 3.4 and fits in the gap between 2.5 and 3.5.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3}, 0.6f)), (std::vector<std::string>{"Box0", "Box1"}));
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3}, 0.4f)), std::vector<std::string>{});
  // This sphere touches Box1 and Box2 alike, and the mask alone drops Box1. The next one lies
  // wholly inside Box1 but asks for Box0's layer.
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 0.6f, 4096u)), std::vector<std::string>{"Box2"});
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 4}, 0.3f, 1u << 8)), std::vector<std::string>{});
}

TEST_F(QueryTest, QueriesSeeATransformMovedThisFrame) {
  Load([&](Scene& s) { BuildRow(s); });
  Step();
  // The frame before this puts the box into the world at its old place. No frame follows the move,
  // so the query itself has to pick up the new pose.
  Find("Box2")->transform().SetPosition({30, 0, 0});
  EXPECT_EQ(Names(Physics::OverlapSphere({30, 0, 0}, 0.6f)), std::vector<std::string>{"Box2"});
}

// Colliders that stood still for a while are skipped by the sync until something about them
// changes: each change must still reach both the grid (overlaps) and Bullet (rays).
struct StillCase {
  const char* change;
  std::function<void(Scene&)> apply;
  const char* name;  // the collider looked for
  Vec3 at;           // where it is now
  Vec3 left;         // where it was, if it moved off
  LayerMask layer;
  bool solid;    // a ray that leaves triggers out still hits it
  bool present;  // in the world at all
};

class StillColliders : public QueryTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(StillColliders, AreSyncedAgainWhenChanged) {
  const StillCase& c = GetParam();
  Load([&](Scene& s) {
    GameObject& holder = s.CreateObject("Holder");
    s.CreateObject("Elsewhere").transform().localPosition = {-10, 0, 0};
    GameObject& box = AddBox(s, "Box", {0, 0, 5}, {1, 1, 1});
    // Passing false keeps the local position, so the box is at (0, 0, 5) relative to whichever
    // parent it has. The re-parented case counts on this to expect it at (-10, 0, 5).
    box.transform().SetParent(&holder.transform(), false);
    box.layer = 8;
    AddMover(s, "Walker", {20, 0, -20});
  });
  // These frames let the colliders stand still before the change; without them the change would
  // merge with the first sync and prove nothing.
  Step(3);
  c.apply(scene());
  auto seen = [&](Vec3 at, LayerMask mask) { return Names(Physics::OverlapSphere(at, 0.3f, mask)); };
  auto expected = c.present ? std::vector<std::string>{c.name} : std::vector<std::string>{};
  EXPECT_EQ(seen(c.at, c.layer), expected) << c.change;
  RaycastHit hit;
  // The ray starts 10 m above the probed point and runs 20 m straight down, with triggers left
  // out. A box made a trigger is therefore found by the overlap but not by this ray.
  bool solid = Physics::Raycast({c.at + Vec3{0, 10, 0}, {0, -1, 0}}, 20, c.layer, &hit, false) &&
               hit.gameObject().name == c.name;
  EXPECT_EQ(solid, c.present && c.solid) << c.change;
  // Equal points mean the collider still covers its old place, as for a resize, so there is
  // nothing to look for there. Otherwise the old place is searched on all layers, so that a
  // leftover entry can't hide behind the mask.
  if (c.left != c.at) {
    std::vector<std::string> there = seen(c.left, kAllLayers);
    EXPECT_EQ(std::count(there.begin(), there.end(), c.name), 0) << c.change;
  }
  // And the next frames' syncs keep it there.
  Step(2);
  EXPECT_EQ(seen(c.at, c.layer), expected) << c.change;
}

// The resized box is probed at x = 4: at 9 m wide it reaches 4.5, while the old one ended at 0.5.
// The walker is probed 1 m above its feet, inside its body, since its position marks the feet.
INSTANTIATE_TEST_SUITE_P(
    Changes, StillColliders,
    ::testing::Values(
        StillCase{"nothing", [](Scene&) {}, "Box", {0, 0, 5}, {0, 0, 5}, 1u << 8, true, true},
        StillCase{"own move", [](Scene& s) { s.Find("Box")->transform().localPosition = {0, 0, 15}; }, "Box",
                  {0, 0, 15}, {0, 0, 5}, 1u << 8, true, true},
        StillCase{"parent move", [](Scene& s) { s.Find("Holder")->transform().localPosition = {10, 0, 0}; }, "Box",
                  {10, 0, 5}, {0, 0, 5}, 1u << 8, true, true},
        StillCase{"re-parented",
                  [](Scene& s) {
                    s.Find("Holder")->transform().Find("Box")->SetParent(&s.Find("Elsewhere")->transform(), false);
                  },
                  "Box", {-10, 0, 5}, {0, 0, 5}, 1u << 8, true, true},
        StillCase{"resized", [](Scene& s) { s.Find("Box")->GetComponent<BoxCollider>()->size = {9, 1, 1}; }, "Box",
                  {4, 0, 5}, {4, 0, 5}, 1u << 8, true, true},
        StillCase{"centre", [](Scene& s) { s.Find("Box")->GetComponent<BoxCollider>()->center = {3, 0, 0}; }, "Box",
                  {3, 0, 5}, {0, 0, 5}, 1u << 8, true, true},
        StillCase{"layer", [](Scene& s) { s.Find("Box")->layer = 9; }, "Box", {0, 0, 5}, {0, 0, 5}, 1u << 9, true, true},
        StillCase{"made a trigger", [](Scene& s) { s.Find("Box")->GetComponent<BoxCollider>()->isTrigger = true; },
                  "Box", {0, 0, 5}, {0, 0, 5}, 1u << 8, false, true},
        StillCase{"disabled", [](Scene& s) { s.Find("Box")->GetComponent<BoxCollider>()->SetEnabled(false); }, "Box",
                  {0, 0, 5}, {0, 0, 5}, 1u << 8, true, false},
        StillCase{"mover placed after a move",
                  [](Scene& s) {
                    GameObject& w = *s.Find("Walker");
                    // Move leaves the mover at a place of its own, and the transform is then set
                    // directly. The later write must win over the result of the move.
                    w.GetComponent<CharacterController>()->Move({1, 0, 0});
                    w.transform().localPosition = {0, 0, -5};
                  },
                  "Walker", {0, 1, -5}, {20, 1, -20}, kAllLayers, true, true}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "re-parented" becomes
      // "re_parented". The cast is needed because isalnum is undefined for negative char values.
      std::string name = info.param.change;
      std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

TEST_F(QueryTest, IgnoredLayerPairsRaiseNoCollisions) {
  ContactSpy* spy = nullptr;
  Load([&](Scene& s) {
    AddGround(s).layer = 4;
    GameObject& ball = s.CreateObject("ball");
    ball.layer = 7;
    ball.transform().localPosition = {0, 1, 0};
    ball.AddComponent<SphereCollider>().radius = 0.2f;
    ball.AddComponent<Rigidbody>();
    spy = &ball.AddComponent<ContactSpy>();
  });
  Physics::IgnoreLayerCollision(4, 7);
  // Asked in the opposite order to the call above, so the setting must hold for the pair and not
  // for one direction.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(7, 4));
  StepSeconds(1);
  EXPECT_TRUE(spy->events.empty());
  // In one second of free fall from y = 1 the ball drops about 4.9 m, far below the ground's
  // underside at -1.
  EXPECT_LT(spy->transform().position().y, -1.0f) << "fell through";
}

struct ClosestCase {
  const char* name;
  enum { Box, Sphere, Capsule, RotatedBox, ScaledSphere, LyingCapsule } shape;
  Vec3 query;
  Vec3 expected;
};

class ClosestPoints : public QueryTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoints, AreOnTheSurfaceOrThePointItselfInside) {
  const ClosestCase& c = GetParam();
  Collider* collider = nullptr;
  Load([&](Scene& s) {
    GameObject& o = s.CreateObject("Shape");
    // Placed off the origin so that a missing step between world and local space shows. The plain
    // box then spans x 0 to 2, y 0 to 4 and z 0 to 6.
    o.transform().localPosition = {1, 2, 3};
    switch (c.shape) {
      case ClosestCase::Box:
        o.AddComponent<BoxCollider>().size = {2, 4, 6};
        break;
      case ClosestCase::RotatedBox:
        // The quarter turn brings the 6 m side along x, so the face towards the query is at 1 + 3
        // = 4.
        o.transform().localRotation = Quat::Euler(0, 90, 0);
        o.AddComponent<BoxCollider>().size = {2, 4, 6};
        break;
      case ClosestCase::Sphere:
        o.AddComponent<SphereCollider>().radius = 1;
        break;
      case ClosestCase::ScaledSphere:
        // A sphere stays round under uneven scale and takes the largest factor: radius 1 * 3 puts
        // its top at y = 2 + 3 = 5.
        o.transform().localScale = {1, 3, 2};
        o.AddComponent<SphereCollider>().radius = 1;
        break;
      case ClosestCase::Capsule: {
        auto& cap = o.AddComponent<CapsuleCollider>();
        cap.radius = 0.5f;
        cap.height = 3;
        // The middle moves up to y = 3 and half the height is 1.5, so the top is at 4.5. The
        // height includes the round ends, which leaves a straight part from y = 2 to 4; the side
        // case at 3.5 falls on it.
        cap.center = {0, 1, 0};
        break;
      }
      case ClosestCase::LyingCapsule: {
        auto& cap = o.AddComponent<CapsuleCollider>();
        cap.radius = 0.5f;
        cap.height = 3;
        cap.direction = CapsuleAxis::X;
        break;
      }
    }
    collider = o.GetComponent<Collider>();
  });
  Vec3 p = collider->ClosestPoint(c.query);
  EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
  EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPoints,
    ::testing::Values(ClosestCase{"BoxFace", ClosestCase::Box, {10, 2, 3}, {2, 2, 3}},
                      ClosestCase{"BoxCorner", ClosestCase::Box, {10, 10, 10}, {2, 4, 6}},
                      ClosestCase{"BoxInside", ClosestCase::Box, {1.5f, 2, 4}, {1.5f, 2, 4}},
                      ClosestCase{"RotatedBoxFace", ClosestCase::RotatedBox, {10, 2, 3}, {4, 2, 3}},
                      ClosestCase{"SphereSide", ClosestCase::Sphere, {1, 2, 13}, {1, 2, 4}},
                      ClosestCase{"SphereInside", ClosestCase::Sphere, {1.2f, 2, 3}, {1.2f, 2, 3}},
                      ClosestCase{"ScaledSphereUsesTheLargestScale", ClosestCase::ScaledSphere, {1, 12, 3}, {1, 5, 3}},
                      ClosestCase{"CapsuleTop", ClosestCase::Capsule, {1, 10, 3}, {1, 4.5f, 3}},
                      ClosestCase{"CapsuleSide", ClosestCase::Capsule, {5, 3.5f, 3}, {1.5f, 3.5f, 3}},
                      ClosestCase{"LyingCapsuleEnd", ClosestCase::LyingCapsule, {10, 2, 3}, {2.5f, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, StaticSolidsAreTheBoxesLeftStandingForTheNavigationBake) {
  // Three of the objects must be left out: the trigger, the ball with a rigidbody and the player.
  Load([&](Scene& s) {
    AddGround(s);
    AddBox(s, "Board", {0, 0.5f, 30}, {100, 1, 0.2f}, Quat::Euler(0, 10, 0));
    AddBox(s, "Goal", {50, 1, 0}, {1, 2, 7}).GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& ball = s.CreateObject("ball");
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    AddMover(s, "Player", {});
    GameObject& post = s.CreateObject("Post");
    post.transform().localPosition = {5, 1, 5};
    post.AddComponent<CapsuleCollider>().radius = 0.1f;
  });
  std::vector<SolidBox> boxes = Physics::StaticSolidBoxes();
  // Stops here on a wrong count, because the lines below index the list. The names are expected in
  // order of creation.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].collider->gameObject().name, "Ground");
  EXPECT_EQ(boxes[1].collider->gameObject().name, "Board");
  EXPECT_EQ(boxes[2].collider->gameObject().name, "Post");
  // Half extents are measured along the box's own axes, so the board's 10 degree turn leaves its
  // half length at 50.
  EXPECT_NEAR(boxes[1].halfExtents.x, 50, 1e-4f);
  // The capsule is listed as the box around it: 0.1 m to each side and half its default height
  // upwards.
  EXPECT_NEAR(boxes[2].halfExtents.y, 1.0f, 1e-4f);
  EXPECT_NEAR(boxes[2].halfExtents.x, 0.1f, 1e-4f);
  Bounds b = boxes[0].WorldBounds();
  EXPECT_NEAR(b.max.y, 0, 1e-4f);
  std::vector<Vec3> vertices;
  std::vector<int> indices;
  Physics::StaticSolidTriangles(vertices, indices);
  // Eight corners for each of the three boxes, and twelve triangles of three indices each.
  EXPECT_EQ(vertices.size(), 24u);
  EXPECT_EQ(indices.size(), 3u * 36u);
  // The ground's top face points up.
  int upward = 0;
  // The ground comes first in the list, so its triangles are the first twelve.
  for (std::size_t t = 0; t < 12; ++t) {
    Vec3 a = vertices[indices[3 * t]], b2 = vertices[indices[3 * t + 1]], c = vertices[indices[3 * t + 2]];
    Vec3 n = Cross(b2 - a, c - a).Normalized();
    // The cross product of two edges gives the side the winding faces. Checking the height as well
    // keeps a bottom face wound the wrong way from being counted, and a rectangular top has two
    // triangles.
    upward += n.y > 0.99f && a.y > -0.01f;
  }
  EXPECT_EQ(upward, 2);
}

}  // namespace
}  // namespace pr::test

namespace pr::test {
namespace {

TEST_F(QueryTest, FarOffAndInvalidPlacesDoNotBreakTheWorld) {
  Rigidbody* flung = nullptr;
  Load([&](Scene& s) {
    BuildRow(s);
    GameObject& o = s.CreateObject("Flung");
    o.AddComponent<SphereCollider>();
    flung = &o.AddComponent<Rigidbody>();
    flung->useGravity = false;
    // A box at a NaN position has no usable place. The exact name lists below also make sure it
    // doesn't turn up in ordinary queries.
    AddBox(s, "Lost", {std::nanf(""), 0, 0}, {1, 1, 1});
  });
  // So fast that the body leaves any sensible range of coordinates within the first steps, while
  // the row must stay findable.
  flung->SetVelocity({1e30f, 0, 0});
  Step(3);
  EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 2}, 0.6f)), std::vector<std::string>{"Box0"});
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 2}, -1.0f).empty());
  EXPECT_TRUE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100));
}

}  // namespace
}  // namespace pr::test
