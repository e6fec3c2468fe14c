// World poses through a hierarchy stay exact as any link of the chain changes between reads.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "support/EngineFixture.h"

namespace pr::test {
namespace {

// Compares the world poses that Transform reports with ones rebuilt from the local fields, while
// links of a root, middle and leaf chain change. The Fresh functions walk to the root without
// calling any world-space read, so they cannot repeat a stale result. Most tests read a pose or
// its stamp, make a change, and read again, so that a remembered pose would show. The stamp,
// PoseIs and StableReads are held to the same standard.
Mat4 Local(const Transform& t) { return Mat4::TRS(t.localPosition, t.localRotation, t.localScale); }

// The world pose as a fresh walk up the chain makes it.
Mat4 Fresh(const Transform& t) { return t.parent() ? Fresh(*t.parent()) * Local(t) : Local(t); }
// Built from the quaternions themselves, parent first. Extracting the rotation from the matrix
// would add rounding and spoil an exact comparison.
Quat FreshRotation(const Transform& t) {
  return t.parent() ? FreshRotation(*t.parent()) * t.localRotation : t.localRotation;
}
Vec3 FreshScale(const Transform& t) { return t.parent() ? Scale(FreshScale(*t.parent()), t.localScale) : t.localScale; }

// Compares bytes because == treats 0.0 and -0.0 as equal, and the poses here must match down to
// the sign of a zero.
bool SameBits(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

class TransformTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([this](Scene& s) {
      root = &s.CreateObject("root").transform();
      middle = &s.CreateObject("middle", root).transform();
      leaf = &s.CreateObject("leaf", middle).transform();
      other = &s.CreateObject("other").transform();
    });
    // The poses are written straight into the fields, as the cases below also do, so a child gets
    // no call telling it that an ancestor has moved.
    root->localPosition = {10, 0, 0};
    root->localRotation = Quat::Euler(0, 90, 0);
    middle->localPosition = {0, 1, 2};
    middle->localScale = {2, 2, 2};
    leaf->localPosition = {0, 0, 1};
    other->localPosition = {-5, 3, 0};
  }
  Transform* root = nullptr;
  Transform* middle = nullptr;
  Transform* leaf = nullptr;
  Transform* other = nullptr;
};

TEST_F(TransformTest, AWorldPoseFollowsEveryChangeUpItsChain) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // The cases build on each other, each starting from the hierarchy the last one left, so their
  // order matters: "parent set back" undoes the two re-parentings before it.
  const Case cases[] = {
      {"leaf moves", [this] { leaf->localPosition.x += 0.5f; }},
      {"parent moves", [this] { middle->localPosition.y = -3; }},
      {"root turns", [this] { root->localRotation = Quat::Euler(10, 20, 30); }},
      {"root scales", [this] { root->localScale = {1, 3, 1}; }},
      {"signed zero", [this] { root->localPosition = {-0.0f, 0, 0}; }},
      {"re-parented", [this] { middle->SetParent(other, false); }},
      {"unparented", [this] { middle->SetParent(nullptr, false); }},
      {"parent set back", [this] { middle->SetParent(root, false); }},
      {"nothing", [] {}},
  };
  for (const Case& c : cases) {
    (void)leaf->LocalToWorld();  // read before the change, so a stale pose would show
    c.apply();
    EXPECT_TRUE(SameBits(leaf->LocalToWorld(), Fresh(*leaf))) << c.change;
    Vec3 expected = Fresh(*leaf).TransformPoint({0, 0, 0});
    EXPECT_EQ(leaf->position(), expected) << c.change;
    EXPECT_EQ(leaf->rotation(), FreshRotation(*leaf)) << c.change;
    EXPECT_EQ(leaf->lossyScale(), FreshScale(*leaf)) << c.change;
    Vec3 somewhere{1, 2, 3};
    EXPECT_EQ(leaf->InverseTransformPoint(somewhere), Fresh(*leaf).Inverse().TransformPoint(somewhere)) << c.change;
  }
}

// PoseIs answers for roots from the local pose alone; it must agree with the stamp in every case.
TEST_F(TransformTest, PoseIsAgreesWithTheStampAfterEveryChange) {
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  // "signed zero" changes z from 0 to -0.0, which == cannot see. Whichever way the stamp treats
  // that, PoseIs has to give the same answer.
  const Case cases[] = {
      {"nothing", [] {}},
      {"root moves", [this] { other->localPosition.x += 0.5f; }},
      {"root turns", [this] { other->localRotation = Quat::Euler(0, 5, 0); }},
      {"root scales", [this] { other->localScale = {1, 1, 2}; }},
      {"signed zero", [this] { other->localPosition = {-5, 3, -0.0f}; }},
      {"moved, read and moved back",
       [this] {
         Vec3 was = other->localPosition;
         // The reads made while the transform is away settle that pose, so coming back to equal
         // numbers need not bring back the old stamp. The test accepts either outcome as long as
         // PoseIs and the stamp agree.
         other->localPosition = {9, 9, 9};
         (void)other->position(), (void)other->LocalToWorld();
         other->localPosition = was;
       }},
      {"root becomes a child", [this] { other->SetParent(leaf, false); }},
      {"child becomes a root, pose kept", [this] { middle->SetParent(nullptr, false); }},
      {"parent moves", [this] { root->localPosition.z = 4; }},
  };
  for (const Case& c : cases) {
    // The first case uses the hierarchy that the framework's own SetUp made. SetUp assigns the
    // four pointers anew, so the array below is filled after it, and the cases reach the
    // transforms through the fixture instead of holding pointers of their own.
    if (&c != cases) TearDown(), SetUp();  // each case from the same fresh hierarchy
    Transform* all[] = {root, middle, leaf, other};
    std::uint64_t before[4];
    // All four are stamped because a change to one transform can alter the pose of those below it,
    // while the rest must keep theirs.
    for (int i = 0; i < 4; ++i) before[i] = all[i]->worldStamp();
    c.apply();
    for (int i = 0; i < 4; ++i) {
      bool told = all[i]->PoseIs(before[i]);  // asked first, before a read settles the pose
      EXPECT_EQ(told, all[i]->worldStamp() == before[i]) << c.change << ", transform " << i;
    }
  }
}

TEST_F(TransformTest, AStableReadScopeReusesPosesAndTheNextScopeSeesChanges) {
  Mat4 before = leaf->LocalToWorld();
  {
    Transform::StableReads stable;
    EXPECT_TRUE(SameBits(leaf->LocalToWorld(), before));
    // Scopes may overlap; a read under two of them must still give the right pose.
    Transform::StableReads nested;
    EXPECT_EQ(middle->rotation(), FreshRotation(*middle));
  }
  // Both scopes have closed by this point, so the change is made while no scope is open.
  root->localPosition = {0, 7, 0};
  EXPECT_TRUE(SameBits(leaf->LocalToWorld(), Fresh(*leaf))) << "outside a scope every read checks the chain";
  // Changes an ancestor and not the leaf, so the new scope has to look up the chain to notice it.
  middle->localScale = {1, 1, 1};
  {
    Transform::StableReads stable;
    EXPECT_TRUE(SameBits(leaf->LocalToWorld(), Fresh(*leaf))) << "a new scope checks each pose once";
    EXPECT_EQ(leaf->lossyScale(), FreshScale(*leaf));
  }
}

TEST_F(TransformTest, SettingAWorldPoseUnderAMovedParentLandsThere) {
  (void)leaf->position();
  // Moves the parent after the leaf has been read. SetPosition must convert through the parent's
  // new pose; using the one from that read would leave the leaf off target.
  middle->localPosition = {4, 4, 4};
  leaf->SetPosition({1, 2, 3});
  Vec3 p = leaf->position();
  // Near and not equal, because the target is converted into the parent's space and back, which
  // rounds.
  EXPECT_NEAR(p.x, 1, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3, 1e-4f);
}

}  // namespace
}  // namespace pr::test
