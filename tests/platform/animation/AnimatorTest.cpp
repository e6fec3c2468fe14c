// The state machine of an Animator: parameters drive the declared transitions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

// A small controller for most of these tests. Idle is added first and is therefore the starting
// state. Kick lasts 0.5 s and returns to Idle by itself, while Down has no way out except another
// any-state transition.
std::shared_ptr<AnimatorController> PlayerLikeController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Run").AddFloat("speed").AddTrigger("Kick").AddTrigger("End");
  c->AddState("Idle", Pose::Idle);
  c->AddState("Run", Pose::Run);
  c->AddState("Sprint", Pose::Sprint);
  c->AddState("Kick", Pose::Kick, 0.5f);
  c->AddState("Down", Pose::FallAndLie, 2.0f);
  c->AddTransition("Idle", "Run").When("Run");
  c->AddTransition("Run", "Idle").WhenNot("Run");
  c->AddTransition("Run", "Sprint").WhenGreater("speed", 6);
  c->AddTransition("Sprint", "Run").WhenLess("speed", 6);
  c->AddAnyStateTransition("Kick").When("Kick");
  // An exit time of 1 means one full play of the state: 0.5 s, or 15 frames of 1/30 s.
  c->AddTransition("Kick", "Idle").AfterExitTime(1);
  c->AddAnyStateTransition("Down").When("End");
  return c;
}

class AnimatorTest : public test::EngineFixture {
 protected:
  Animator& MakeAnimator() {
    Animator* made = nullptr;
    // The controller is assigned while the scene is being built, before the animator's first
    // frame.
    Load([&](Scene& s) { made = &s.CreateObject("Body").AddComponent<Animator>(); made->controller = PlayerLikeController(); });
    return *made;
  }
};

// What to do to a fresh animator, how many frames to run, and the state it must be in afterwards.
struct TransitionCase {
  const char* name;
  std::function<void(Animator&)> act;
  int frames;
  const char* expectedState;
};

// Found by the test library through the argument's type, so a failure prints the case name instead
// of raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) { *os << c.name; }

class AnimatorTransitions : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(AnimatorTransitions, ReachesTheDeclaredState) {
  Animator& a = MakeAnimator();
  GetParam().act(a);
  Step(GetParam().frames);
  EXPECT_EQ(a.CurrentStateName(), GetParam().expectedState);
}

// The frame counts matter. Run and speed 7 set together need two frames, Idle to Run and then Run
// to Sprint, so after one frame the state is still Run. Kick plays for 15 frames: at 10 it is
// still held, and at 18 it has gone back to Idle.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTransitions,
    ::testing::Values(
        TransitionCase{"StartsInTheFirstState", [](Animator&) {}, 3, "Idle"},
        TransitionCase{"TrueBoolStartsRunning", [](Animator& a) { a.SetBool("Run", true); }, 1, "Run"},
        TransitionCase{"FalseBoolStopsRunning",
                       [](Animator& a) { a.Play("Run"); a.SetBool("Run", false); }, 1, "Idle"},
        TransitionCase{"FloatAboveThresholdSprints",
                       [](Animator& a) { a.SetBool("Run", true); a.SetFloat("speed", 7); }, 2, "Sprint"},
        TransitionCase{"FloatBelowThresholdKeepsRunning",
                       [](Animator& a) { a.SetBool("Run", true); a.SetFloat("speed", 5); }, 2, "Run"},
        TransitionCase{"OneTransitionPerFrame",
                       [](Animator& a) { a.SetBool("Run", true); a.SetFloat("speed", 7); }, 1, "Run"},
        TransitionCase{"TriggerFiresFromAnyState", [](Animator& a) { a.Play("Sprint"); a.SetTrigger("Kick"); }, 1, "Kick"},
        TransitionCase{"ResetTriggerCancelsIt",
                       [](Animator& a) { a.SetTrigger("Kick"); a.ResetTrigger("Kick"); }, 1, "Idle"},
        TransitionCase{"ExitTimeHoldsTheStateUntilItHasPlayed", [](Animator& a) { a.SetTrigger("Kick"); }, 10, "Kick"},
        TransitionCase{"ExitTimeLeavesOnceItHasPlayed", [](Animator& a) { a.SetTrigger("Kick"); }, 18, "Idle"},
        TransitionCase{"UnknownStateIsNotPlayed", [](Animator& a) { EXPECT_FALSE(a.Play("Nowhere")); }, 1, "Idle"}),
    [](const auto& info) { return std::string(info.param.name); });

// A trigger left set would start the kick again as soon as it had ended, since its transition
// applies from any state.
TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatUsesIt) {
  Animator& a = MakeAnimator();
  a.SetTrigger("Kick");
  EXPECT_TRUE(a.IsTriggerSet("Kick"));
  Step(1);
  EXPECT_EQ(a.CurrentStateName(), "Kick");
  EXPECT_FALSE(a.IsTriggerSet("Kick"));
  // Two kick lengths, enough for a second kick to be under way if the trigger had survived.
  Step(30);  // the kick plays out once and does not fire again
  EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnconsumedTriggerWaitsForItsTransition) {
  auto c = std::make_shared<AnimatorController>();
  c->AddBool("Ready").AddTrigger("Go");
  c->AddState("Wait", Pose::Idle);
  c->AddState("Gone", Pose::Run);
  // Two conditions on one transition must both hold, so the trigger alone cannot fire it.
  c->AddTransition("Wait", "Gone").When("Ready").When("Go");
  Animator* a = nullptr;
  Load([&](Scene& s) { a = &s.CreateObject("Body").AddComponent<Animator>(); a->controller = c; });
  a->SetTrigger("Go");
  Step(5);
  EXPECT_EQ(a->CurrentStateName(), "Wait");
  // A transition that was tested but not taken leaves its trigger set; that is why setting Ready
  // afterwards is enough.
  EXPECT_TRUE(a->IsTriggerSet("Go"));
  a->SetBool("Ready", true);
  Step(1);
  EXPECT_EQ(a->CurrentStateName(), "Gone");
  EXPECT_FALSE(a->IsTriggerSet("Go"));
}

// Down is reached from any state, itself included, so a second End while lying there must not send
// the fall back to its beginning.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnState) {
  Animator& a = MakeAnimator();
  a.SetTrigger("End");
  Step(1);
  ASSERT_EQ(a.CurrentStateName(), "Down");
  a.SetTrigger("End");
  Step(30);
  // The tolerance is less than one frame, which is 1/60 or about 0.017 of this state, so even a
  // restart on the first of the 30 frames would show.
  EXPECT_NEAR(a.NormalizedTime(), 0.5f, 0.01f);  // one second of a two-second state
}

// Covers a name that was never declared and a declared one used with the wrong type. Neither may
// create a parameter or alter the bool Run, which would take the animator out of Idle.
TEST_F(AnimatorTest, UndeclaredParametersAreIgnored) {
  Animator& a = MakeAnimator();
  a.SetBool("Nope", true);
  a.SetFloat("Run", 3);  // wrong type
  a.SetTrigger("Run");
  EXPECT_FALSE(a.HasParameter("Nope"));
  EXPECT_FALSE(a.GetBool("Nope"));
  EXPECT_FALSE(a.GetBool("Run"));
  EXPECT_EQ(a.GetFloat("Run"), 0);
  Step(1);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
}

// The bool is set while the animator is disabled: the value is kept, but no transition is taken
// until it is enabled again.
TEST_F(AnimatorTest, DisabledAnimatorHoldsItsState) {
  Animator& a = MakeAnimator();
  a.SetEnabled(false);
  a.SetBool("Run", true);
  Step(3);
  EXPECT_EQ(a.CurrentStateName(), "Idle");
  a.SetEnabled(true);
  Step(1);
  EXPECT_EQ(a.CurrentStateName(), "Run");
}

}  // namespace
}  // namespace pr
