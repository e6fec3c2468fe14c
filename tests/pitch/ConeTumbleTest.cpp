/*
 * Plays the tumble of a knocked-over cone: a trigger on its animator starts the flight, and the
 * cone's position, direction and enabled state are read back afterwards. Without the trigger it
 * has to stay where it was.
 */
#include <gtest/gtest.h>

#include "pitch/ConeTumble.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class ConeTumbleTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<AnimationSystem>());
    Load([this](Scene& s) {
      GameObject& root = s.CreateObject("FallenCone");
      shape = &s.CreateObject("Cone", &root.transform());
      shape->transform().localPosition = {0, 0.2f, 0};
      shape->transform().SetLocalEulerAngles({90, 0, 0});
      shape->AddComponent<Animator>().controller = ConeTumble::Controller();
      shape->AddComponent<ConeTumble>();
    });
    Step();
  }
  GameObject* shape = nullptr;
};

TEST_F(ConeTumbleTest, FallThrowsTheConeOnAndItLandsOnItsSide) {
  shape->GetComponent<Animator>()->SetTrigger("Fall");
  // The cone starts and lands at the same height, 0.2, so only a reading in mid-flight can show
  // that it left the ground.
  Step(9);
  const Vec3 mid = shape->transform().localPosition;
  EXPECT_GT(mid.y, 0.5f) << "in the air half way";
  StepSeconds(0.5f);
  const Vec3 rest = shape->transform().localPosition;
  EXPECT_NEAR(rest.y, 0.2f, 1e-4f);
  EXPECT_NEAR(rest.z, 3, 1e-4f);
  // Up has no vertical part when the cone is on its side; standing upright would give 1.
  EXPECT_NEAR(shape->transform().up().y, 0, 1e-3f) << "its point lies level";
  EXPECT_FALSE(shape->GetComponent<ConeTumble>()->enabled()) << "at rest it costs nothing";
}

TEST_F(ConeTumbleTest, WithoutFallTheConeJustLiesWhereItWasKnocked) {
  Step(30);
  EXPECT_EQ(shape->transform().localPosition, (Vec3{0, 0.2f, 0}));
}

}  // namespace
}  // namespace pr
