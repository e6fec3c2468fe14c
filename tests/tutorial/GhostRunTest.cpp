// The ghost runners: the path walked in order without overshooting, each lesson's action at its
// end, and nothing more once the ghost is hidden.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"
#include "tutorial/GhostStudy2.h"
#include "tutorial/GhostStudy3.h"
#include "tutorial/GhostStudy4.h"
#include "tutorial/GhostSudy1.h"

namespace pr {
namespace {

// Builds small scenes for the ghost tests: named waypoints, and animators whose flags the tests
// read back to see which part of the pass is running.
class GhostRunTest : public test::EngineFixture {
 protected:
  GameObject& Point(Scene& s, const char* name, Vec3 at) {
    GameObject& p = s.CreateObject(name);
    p.transform().localPosition = at;
    return p;
  }
  // One set of flags serves ghosts and steward alike. A single state is enough, because the tests
  // check flags and positions, not poses.
  static std::shared_ptr<AnimatorController> Flags() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* b : {"Run", "NotFree", "Catch", "Stun", "Jump", "Photo", "Idle"}) c->AddBool(b);
    c->AddTrigger("GetUp");
    c->AddState("Idle", Pose::Idle);
    return c;
  }
  Animator& AnimatorOn(GameObject& o) {
    auto& a = o.AddComponent<Animator>();
    a.controller = Flags();
    return a;
  }
};

// A step of 5 over a distance of 1 has to return the waypoint itself, compared exactly, and not a
// point 4 beyond it.
TEST_F(GhostRunTest, StepsNeverOvershootAndLandExactlyOnTheWaypoint) {
  EXPECT_EQ(GhostRun::StepTowards({0, 0, 0}, {1, 0, 0}, 5), Vec3(1, 0, 0));
  const Vec3 part = GhostRun::StepTowards({0, 0, 0}, {10, 0, 0}, 2);
  EXPECT_FLOAT_EQ(part.x, 2);
  // Start and target coincide, so there is no direction to normalise; the result must still be the
  // point itself.
  EXPECT_EQ(GhostRun::StepTowards({3, 0, 4}, {3, 0, 4}, 1), Vec3(3, 0, 4));
}

TEST_F(GhostRunTest, TheFirstGhostRunsItsPathInOrderAndStartsOverAtTheFirstWaypoint) {
  GhostSudy1* ghost = nullptr;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    ghost = &g.AddComponent<GhostSudy1>();
    ghost->speed = 6;  // metres a second: 0.2 m a frame
    ghost->points = {&Point(s, "p1", {0, 0, 0}), &Point(s, "p2", {1, 0, 0}), &Point(s, "p3", {1, 0, 1})};
  });
  Step(2);
  // Speed is taken as the difference across one frame, so the check does not depend on how much of
  // the first two frames went into starting up.
  const float x = ghost->transform().position().x;
  Step();
  EXPECT_NEAR(ghost->transform().position().x - x, 0.2f, 1e-4f) << "speed × frame time a frame";
  EXPECT_FLOAT_EQ(ghost->transform().position().z, 0);
  // The leg from p1 to p2 is 1 m, or five frames at 0.2 m. Seven frames have run by now, which
  // leaves room for the start and puts the ghost on the leg to p3.
  Step(4);  // p2 reached and the turn to p3 taken
  EXPECT_FLOAT_EQ(ghost->transform().position().x, 1);
  EXPECT_GT(ghost->transform().position().z, 0);
  // Facing its waypoint: along +z on the last leg.
  EXPECT_NEAR(ghost->transform().forward().z, 1, 1e-3f);
  bool backAtStart = false;
  // Stops at the first frame near p1, which the check of `move` below relies on. On the last leg x
  // stays at 1, so x below 0.3 can only mean a new pass; the limit of 20 ends the loop if none
  // comes.
  for (int f = 0; f < 20 && !backAtStart; ++f) {
    Step();
    backAtStart = ghost->transform().position().x < 0.3f && ghost->transform().position().z < 0.05f;
  }
  EXPECT_TRUE(backAtStart) << "a finished pass starts over from the first waypoint";
  EXPECT_FALSE(ghost->move) << "for one frame between passes";
  Step();
  EXPECT_TRUE(ghost->move) << "the next pass is under way";
}

TEST_F(GhostRunTest, TheHeldGhostBreaksFreeAtP2WhileTheStewardStopsAndFalls) {
  GhostStudy2* ghost = nullptr;
  GameObject* steward = nullptr;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    AnimatorOn(g);
    steward = &s.CreateObject("Steward");
    steward->transform().localPosition = {0, 0.5f, -0.5f};
    ghost = &g.AddComponent<GhostStudy2>();
    ghost->steward = steward;
    ghost->stewardAnim = &AnimatorOn(*steward);
    // Held on the way to p1; free from the turn towards p2.
    ghost->points = {&Point(s, "start", {0, 0, 0}), &Point(s, "p1", {0, 0, 1}), &Point(s, "p2", {0, 0, 3})};
  });
  Step(2);
  EXPECT_TRUE(ghost->Anim()->GetBool("NotFree"));
  EXPECT_TRUE(ghost->stewardAnim->GetBool("Catch"));
  EXPECT_FLOAT_EQ(ghost->speed, GhostStudy2::kHeldSpeed);
  EXPECT_FLOAT_EQ(steward->transform().position().y, 0.5f) << "the steward keeps his own height";
  // The change of speed marks the moment he breaks free. Leaving the loop on that very frame makes
  // the position read below the place where the steward stopped.
  for (int f = 0; f < 20 && ghost->speed != GhostStudy2::kFreeSpeed; ++f) Step();
  EXPECT_FLOAT_EQ(ghost->speed, GhostStudy2::kFreeSpeed);
  EXPECT_FALSE(ghost->Anim()->GetBool("NotFree"));
  EXPECT_TRUE(ghost->stewardAnim->GetBool("Stun"));
  const float stoppedAt = steward->transform().position().z;
  Step(3);
  EXPECT_FLOAT_EQ(steward->transform().position().z, stoppedAt) << "a stunned steward stays put";
  // Held speed again means the next pass has begun. The steward is compared exactly with his
  // starting place, so the loop must end before the ghost pulls him along again.
  for (int f = 0; f < 30 && ghost->speed != GhostStudy2::kHeldSpeed; ++f) Step();
  EXPECT_EQ(steward->transform().position(), Vec3(0, 0.5f, -0.5f)) << "back where he stood";
  EXPECT_TRUE(ghost->Anim()->GetBool("NotFree"));
  EXPECT_FALSE(ghost->stewardAnim->GetBool("Stun"));
}

// The steward's animator is not assigned here either, so the held run has to work without one.
TEST_F(GhostRunTest, WithoutAP2TheHeldGhostNeverBreaksFree) {
  GhostStudy2* ghost = nullptr;
  GameObject* steward = nullptr;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    AnimatorOn(g);
    steward = &s.CreateObject("Steward");
    ghost = &g.AddComponent<GhostStudy2>();
    ghost->steward = steward;
    ghost->points = {&Point(s, "p1", {0, 0, 0}), &Point(s, "far", {0, 0, 10})};
  });
  Step(31);  // a second of running, held
  // Two metres in a second of held running is about 0.067 m a frame, so the tolerance of 0.1
  // forgives one frame of difference in the start.
  EXPECT_NEAR(ghost->transform().position().z, 2, 0.1f);
  EXPECT_NEAR(steward->transform().position().z, 2, 0.1f) << "the steward keeps pace";
  EXPECT_TRUE(ghost->Anim()->GetBool("NotFree"));
}

TEST_F(GhostRunTest, ThePhotoGhostJumpsOnTheLegToP2AndFlashesOncePerPass) {
  GhostStudy3* ghost = nullptr;
  int flashes = 0;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    AnimatorOn(g);
    ghost = &g.AddComponent<GhostStudy3>();
    ghost->points = {&Point(s, "p1", {0, 0, 0}), &Point(s, "p2", {1, 0, 0}), &Point(s, "p3", {2, 0, 0}),
                     &Point(s, "p4", {3, 0, 0})};
    // Stands in for the flash prefab and counts how often the ghost asks for one.
    ghost->photo = [&flashes](Scene& scene) -> GameObject& {
      ++flashes;
      return scene.CreateObject("Flash");
    };
  });
  bool jumped = false;
  // Watches every frame up to the pose, because the jump flag is up for only part of the path and
  // a single look at the end would miss it.
  for (int f = 0; f < 30 && !ghost->Anim()->GetBool("Photo"); ++f) {
    Step();
    if (ghost->Anim()->GetBool("Jump")) {
      jumped = true;
      EXPECT_FLOAT_EQ(ghost->speed, GhostStudy3::kJumpSpeed);
      EXPECT_LE(ghost->transform().position().x, 1 + 1e-4f) << "only on the leg that ends at p2";
    }
  }
  EXPECT_TRUE(jumped);
  EXPECT_TRUE(ghost->Anim()->GetBool("Photo"));
  EXPECT_EQ(flashes, 1);
  Step(30);  // a second of the pose: he stands with the camera up
  EXPECT_FLOAT_EQ(ghost->transform().position().x, 3);
  // Unlike the first ghost between passes, this one keeps `move` set while he stands still.
  EXPECT_TRUE(ghost->move);
  // With the 30 frames above this makes 63 since the flag was seen, about 2.1 s: the pose outlasts
  // one second but is over by now.
  StepSeconds(1.1f);
  EXPECT_FALSE(ghost->Anim()->GetBool("Photo"));
  EXPECT_LT(ghost->transform().position().x, 3) << "the next pass has begun";
  // The new pass has not reached p4 yet, so the count is still that of the first.
  EXPECT_EQ(flashes, 1);
}

TEST_F(GhostRunTest, TheFootballGhostShowsTheBallFromP3AndKicksACopyThatGoesASecondLater) {
  GhostStudy4* ghost = nullptr;
  GameObject* feet = nullptr;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    AnimatorOn(g);
    ghost = &g.AddComponent<GhostStudy4>();
    // A child of the ghost, so the ball travels with him while it is shown.
    feet = &s.CreateObject("FeetBall", &g.transform());
    ghost->ball = feet;
    ghost->points = {&Point(s, "p1", {0, 0, 0}), &Point(s, "p2", {1, 0, 0}), &Point(s, "p3", {2, 0, 0}),
                     &Point(s, "p4", {4, 0, 0})};
    // The copy needs a body for the kick to push, which the ball at his feet does without.
    ghost->ball_prefab = [](Scene& scene) -> GameObject& {
      GameObject& b = scene.CreateObject("Kicked");
      b.AddComponent<SphereCollider>().radius = 0.23f;
      b.AddComponent<Rigidbody>().mass = 1;
      return b;
    };
  });
  Step(2);
  EXPECT_FALSE(feet->activeSelf()) << "no ball at his feet before p3";
  for (int f = 0; f < 20 && !feet->activeSelf(); ++f) Step();
  EXPECT_TRUE(feet->activeSelf());
  // p2 lies at x = 1, so the ball appears once the leg towards p3 starts, not on arrival there.
  EXPECT_GE(ghost->transform().position().x, 1 - 1e-4f) << "shown on the way to p3";
  for (int f = 0; f < 30 && !ghost->ballFly; ++f) Step();
  // An assertion that ends the test, since the ball is dereferenced below.
  ASSERT_TRUE(ghost->ballFly);
  EXPECT_FALSE(feet->activeSelf()) << "kicked away";
  EXPECT_TRUE(ghost->Anim()->GetBool("Idle"));
  GameObject* kicked = ghost->ballFly.get();
  // The raw pointer serves only while the ball exists. The Ref turns false once the object is
  // destroyed, so it alone may be asked after the second has passed.
  Ref<GameObject> flying = kicked;
  Step(5);
  EXPECT_GT(kicked->transform().position().x, 4.5f) << "the kick sends it forward";
  // Together with the five frames above, 35 frames have passed since the kick, just over the
  // ball's one second.
  StepSeconds(1);
  EXPECT_FALSE(flying) << "the kicked ball is gone a second after the kick";
  EXPECT_TRUE(ghost->Anim()->GetBool("Run"));
  // Forward is +z and up is +y, so the two parts of the force can be read separately: 800 along
  // forward and 240 along up.
  const Vec3 push = GhostStudy4::KickForce({0, 0, 1}, {0, 1, 0});
  EXPECT_NEAR(push.y, 240, 1e-3f);
  EXPECT_NEAR(push.z, 800, 1e-3f);
}

TEST_F(GhostRunTest, AHiddenGhostStopsItsPassAndItsScheduledWait) {
  GhostStudy3* ghost = nullptr;
  Load([&](Scene& s) {
    GameObject& g = s.CreateObject("Ghost");
    AnimatorOn(g);
    ghost = &g.AddComponent<GhostStudy3>();
    ghost->points = {&Point(s, "p1", {0, 0, 0}), &Point(s, "p4", {0.5f, 0, 0})};
  });
  for (int f = 0; f < 10 && !ghost->Anim()->GetBool("Photo"); ++f) Step();
  ASSERT_TRUE(ghost->Anim()->GetBool("Photo"));
  ghost->gameObject().SetActive(false);
  // Longer than the pose, which the earlier photo test sees end within about 2.1 s. A wait still
  // running would have put him back at p1 and lowered the flag by then.
  StepSeconds(3);
  EXPECT_FLOAT_EQ(ghost->transform().position().x, 0.5f) << "no Wait put it back";
  EXPECT_TRUE(ghost->Anim()->GetBool("Photo"));
}

}  // namespace
}  // namespace pr
