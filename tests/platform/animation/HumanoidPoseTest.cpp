// Poses read as they should on a built figure, and feet neither slide nor sink.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// Each pose becomes a state under its own PoseName, so a test can play it by that name. There are
// no transitions, so a pose stays until another is played. All states last 1 s, which makes
// seconds played equal to the fraction of the pose.
std::shared_ptr<AnimatorController> OneStatePerPose() {
  auto c = std::make_shared<AnimatorController>();
  for (Pose p : {Pose::Idle, Pose::Walk, Pose::Run, Pose::Sprint, Pose::Jump, Pose::Dance, Pose::Grab,
                 Pose::TackleSlide, Pose::FallAndLie, Pose::GetUp, Pose::Kick, Pose::TakePhoto, Pose::Celebrate})
    c->AddState(std::string(PoseName(p)), p, 1.0f);
  return c;
}

class HumanoidPoseTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Load([&](Scene& s) {
      HumanoidBuilder builder;
      builder.controller = OneStatePerPose();
      figure = &builder.Create(s, "Figure");
    });
    animator = figure->GetComponent<Animator>();
  }
  // A world position, so it includes the figure's own movement as well as the pose.
  Vec3 At(HumanoidPart p) const { return figure->part(p)->position(); }
  float LowestAnkle() const { return std::min(At(HumanoidPart::FootL).y, At(HumanoidPart::FootR).y); }

  HumanoidFigure* figure = nullptr;
  Animator* animator = nullptr;
};

// Walks all parts by index, so a part added to the enum without being built is caught here.
TEST_F(HumanoidPoseTest, BuildsEveryPartUnderTheRoot) {
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    auto part = static_cast<HumanoidPart>(i);
    Transform* t = figure->part(part);
    ASSERT_NE(t, nullptr) << HumanoidPartName(part);
    EXPECT_TRUE(t->IsChildOf(figure->transform())) << HumanoidPartName(part);
    EXPECT_EQ(t->gameObject().name, HumanoidPartName(part));
  }
  // The slots for held things and hats have to hang from the hand and the head to move with them.
  EXPECT_TRUE(figure->heldSlot()->IsChildOf(*figure->part(HumanoidPart::HandR)));
  EXPECT_TRUE(figure->hatSlot()->IsChildOf(*figure->part(HumanoidPart::Head)));
}

struct PoseCase {
  const char* name;
  Pose pose;
  float seconds;  // how long the state has played
  // The checks are free lambdas and cannot reach the fixture's protected At, so they are handed a
  // function that looks a part up.
  std::function<void(const HumanoidPoseTest&, std::function<Vec3(HumanoidPart)>)> check;
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class PoseShapes : public HumanoidPoseTest, public ::testing::WithParamInterface<PoseCase> {};

// Plays one pose for the given time with the figure standing still, then compares part positions.
// The limits are loose: they describe the shape of a pose, not exact angles.
TEST_P(PoseShapes, ReadsAsExpected) {
  ASSERT_TRUE(animator->Play(std::string(PoseName(GetParam().pose))));
  StepSeconds(GetParam().seconds);
  // Confirms that the played state's pose reached the figure before any position is judged.
  EXPECT_EQ(figure->shownPose(), GetParam().pose);
  GetParam().check(*this, [&](HumanoidPart p) { return At(p); });
}

using P = HumanoidPart;
// The times pick the telling moment of a 1 s state: half way for a jump, 0.55 s for the kick, and
// 1.1 s for getting up, just past its end. The figure faces along +z and its ground is at y = 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PoseShapes,
    ::testing::Values(
        PoseCase{"IdleStandsTallOnTheGround", Pose::Idle, 0.5f,
                 [](auto&, auto at) {
                   EXPECT_GT(at(P::HatSlot).y, 1.7f);
                   // A foot's origin is about 0.08 m above the ground when the figure stands on
                   // it; the tests below use the same height.
                   EXPECT_NEAR(at(P::FootL).y, 0.08f, 0.01f);
                   EXPECT_NEAR(at(P::FootR).y, 0.08f, 0.01f);
                   EXPECT_LT(at(P::HandL).y, at(P::Torso).y);  // arms hang below the waist
                 }},
        PoseCase{"SprintRaisesBothArms", Pose::Sprint, 0.5f,
                 [](auto&, auto at) {
                   EXPECT_GT(at(P::HandL).y, at(P::Head).y);
                   EXPECT_GT(at(P::HandR).y, at(P::Head).y);
                 }},
        PoseCase{"CelebrateRaisesBothArms", Pose::Celebrate, 0.5f,
                 [](auto&, auto at) { EXPECT_GT(std::min(at(P::HandL).y, at(P::HandR).y), at(P::Head).y); }},
        PoseCase{"TackleSlideKeepsTheBodyLow", Pose::TackleSlide, 0.5f,
                 [](auto&, auto at) {
                   EXPECT_LT(at(P::Hips).y, 0.3f);
                   EXPECT_LT(at(P::Head).y, 1.0f);
                   EXPECT_GT(at(P::FootR).z, 0.6f);  // feet first
                 }},
        PoseCase{"FallAndLieEndsFlatOnTheGround", Pose::FallAndLie, 0.8f,
                 [](auto&, auto at) {
                   for (P p : {P::Hips, P::Head, P::FootL, P::FootR, P::HandL, P::HandR})
                     EXPECT_LT(at(p).y, 0.3f) << HumanoidPartName(p);
                   // Low is not enough: the head must not end up below the ground either.
                   EXPECT_GT(at(P::Head).y, 0.0f);
                 }},
        PoseCase{"GetUpEndsStanding", Pose::GetUp, 1.1f, [](auto&, auto at) { EXPECT_GT(at(P::HatSlot).y, 1.7f); }},
        PoseCase{"JumpLiftsBothFeet", Pose::Jump, 0.5f,
                 [](auto&, auto at) { EXPECT_GT(std::min(at(P::FootL).y, at(P::FootR).y), 0.3f); }},
        PoseCase{"KickSwingsTheRightFootForward", Pose::Kick, 0.55f,
                 [](auto&, auto at) {
                   EXPECT_GT(at(P::FootR).z, 0.4f);
                   // The left foot carries the body, so it has to stay on the ground during the
                   // swing.
                   EXPECT_NEAR(at(P::FootL).y, 0.08f, 0.01f);
                 }},
        PoseCase{"TakePhotoHoldsTheHandsAtTheFace", Pose::TakePhoto, 0.5f,
                 [](auto&, auto at) {
                   EXPECT_GT(at(P::HandR).y, at(P::UpperArmR).y - 0.1f);
                   EXPECT_GT(at(P::HandR).z, 0.15f);
                   // Height is compared with the head itself, so the hands count as being at the
                   // face from either side.
                   EXPECT_LT(std::fabs(at(P::HandR).y - at(P::Head).y), 0.35f);
                 }},
        PoseCase{"GrabReachesForward", Pose::Grab, 0.5f,
                 [](auto&, auto at) {
                   EXPECT_GT(at(P::HandL).z, 0.4f);
                   EXPECT_GT(at(P::HandR).z, 0.4f);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Poses that lie, slide or get up are left out, and so is Walk. A foot may dip at most 15 mm below
// its standing height, so 0.065 m is the lowest allowed.
TEST_F(HumanoidPoseTest, NoUprightPoseSinksAFootIntoTheGround) {
  for (Pose p : {Pose::Idle, Pose::Run, Pose::Sprint, Pose::Jump, Pose::Dance, Pose::Grab, Pose::Kick,
                 Pose::TakePhoto, Pose::Celebrate}) {
    ASSERT_TRUE(animator->Play(std::string(PoseName(p))));
    for (int f = 0; f < 40; ++f) {
      // Moved before the step, so the pose of that frame is made with the movement known. 0.15 m
      // per frame is 4.5 m/s; Idle is kept in place.
      figure->transform().Translate({0, 0, p == Pose::Idle ? 0.0f : 0.15f});
      Step();
      EXPECT_GE(LowestAnkle(), 0.08f - 0.015f) << PoseName(p) << " frame " << f;
    }
  }
}

// A foot on the ground stays where it was put while the body runs over it, at any speed.
TEST_F(HumanoidPoseTest, RunningFeetPlantWithoutSliding) {
  // Nine combinations run on the same figure one after the other, so each has to settle from the
  // speed of the one before.
  for (Pose gait : {Pose::Walk, Pose::Run, Pose::Sprint}) {
    for (float speed : {1.5f, 4.0f, 7.0f}) {
      ASSERT_TRUE(animator->Play(std::string(PoseName(gait))));
      // At 1.5 m/s the body moves 0.05 m per frame and at 7 m/s about 0.23 m, so a foot carried
      // along with it would go far beyond the 12 mm allowed below.
      Vec3 step{0, 0, speed * Time::kHeadlessFrameTime};
      for (int f = 0; f < 30; ++f) {  // settle the measured speed
        figure->transform().Translate(step);
        Step();
      }
      int planted = 0;
      for (int f = 0; f < 60; ++f) {
        Vec3 before[2] = {At(HumanoidPart::FootL), At(HumanoidPart::FootR)};
        figure->transform().Translate(step);
        Step();
        Vec3 after[2] = {At(HumanoidPart::FootL), At(HumanoidPart::FootR)};
        for (int i = 0; i < 2; ++i) {
          // A foot counts as planted when it is within 1 mm of its standing height both before and
          // after the frame; a foot just landing is left out as well.
          if (before[i].y > 0.081f || after[i].y > 0.081f) continue;  // in the air, or lifting off
          ++planted;
          EXPECT_LT(Distance(before[i], after[i]), 0.012f) << PoseName(gait) << " at " << speed << " m/s";
        }
      }
      // Of the 120 samples, two feet over 60 frames, more than 20 must be planted; otherwise the
      // sliding check could pass without having tested anything.
      EXPECT_GT(planted, 20) << PoseName(gait) << " at " << speed << " m/s";
      // The figure is never told its speed by this test; it has to come out of the movement
      // itself.
      EXPECT_NEAR(figure->groundSpeed(), speed, 0.1f);
    }
  }
}

// Adds up how far the gait cycle turns at two speeds. The cycle must turn more than half as fast
// again at 7 m/s as at 3 m/s, which leaves room for longer strides too.
TEST_F(HumanoidPoseTest, FasterRunningTurnsTheCycleFaster) {
  auto cyclesPerSecond = [&](float speed) {
    animator->Play("Run");
    double turned = 0;
    float last = figure->cyclePhase();
    for (int f = 0; f < 60; ++f) {
      figure->transform().Translate({0, 0, speed * Time::kHeadlessFrameTime});
      Step();
      float d = figure->cyclePhase() - last;
      // The phase wraps from 1 to 0. Going from 0.9 to 0.1 gives -0.8, and adding 1 makes it the
      // 0.2 really turned. This holds as long as a frame turns less than a full cycle.
      turned += d < 0 ? d + 1 : d;
      last = figure->cyclePhase();
    }
    // Sixty frames are two seconds.
    return turned / 2;
  };
  double slow = cyclesPerSecond(3), fast = cyclesPerSecond(7);
  EXPECT_GT(fast, slow * 1.5);
}

// Materials are shared between figures of the same colours, so recolouring must give this figure's
// shirt a material of its own. The other figure and this one's shorts are both checked for
// spill-over.
TEST_F(HumanoidPoseTest, RecolouringOneFigureLeavesTheOthersAlone) {
  HumanoidFigure* other = &HumanoidBuilder().Create(scene(), "Other");  // same colours: shared materials
  figure->SetColor(HumanoidSurface::Shirt, Color::Red());
  EXPECT_EQ(figure->color(HumanoidSurface::Shirt), Color::Red());
  EXPECT_FALSE(figure->color(HumanoidSurface::Shorts) == Color::Red());
  EXPECT_FALSE(other->color(HumanoidSurface::Shirt) == Color::Red());
}

}  // namespace
}  // namespace pr
