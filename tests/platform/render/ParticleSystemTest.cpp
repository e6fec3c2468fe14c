// Particle emission, lifetimes and the presets, simulated headless.
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class Particles : public test::EngineFixture {
 protected:
  // Creates one emitter with the given preset and returns a reference to the component, which the
  // scene owns. Load has to run the callback before it returns, since made is dereferenced right
  // after.
  ParticleSystem& Make(ParticlePreset preset) {
    ParticleSystem* made = nullptr;
    Load([&](Scene& scene) {
      made = &scene.CreateObject("Effect").AddComponent<ParticleSystem>();
      made->ApplyPreset(preset);
    });
    return *made;
  }
};

TEST_F(Particles, ABurstEmitsItsCountThenDiesOut) {
  ParticleSystem& confetti = Make(ParticlePreset::Confetti);
  EXPECT_EQ(confetti.particleCount(), confetti.burstCount) << "played on creation";
  Step();
  EXPECT_EQ(confetti.particleCount(), confetti.burstCount);
  // Past lifetimeMax even the longest-lived piece has expired, and with no further burst the
  // system stops by itself.
  StepSeconds(confetti.lifetimeMax + 0.1f);
  EXPECT_EQ(confetti.particleCount(), 0);
  EXPECT_FALSE(confetti.isPlaying());
}

TEST_F(Particles, ContinuousEmitterFollowsItsRateUntilStopped) {
  ParticleSystem& snow = Make(ParticlePreset::Snow);
  snow.Simulate(1.0f);
  // One second at the rate gives about emissionRate particles, as long as none has died yet. The 1
  // allows for rounding.
  EXPECT_NEAR(snow.particleCount(), static_cast<int>(snow.emissionRate), 1);
  snow.Stop();
  int before = snow.particleCount();
  snow.Simulate(0.5f);
  // Stop ends emission but leaves living particles to run out, while Clear removes them at once.
  EXPECT_LE(snow.particleCount(), before);
  snow.Clear();
  EXPECT_EQ(snow.particleCount(), 0);
}

TEST_F(Particles, RepeatingBurstsNeverPassTheCap) {
  ParticleSystem& fireworks = Make(ParticlePreset::Fireworks);
  fireworks.maxParticles = 200;
  // Each call advances one whole interval, so bursts keep falling due while earlier particles may
  // still live.
  for (int i = 0; i < 30; ++i) fireworks.Simulate(fireworks.burstInterval);
  EXPECT_LE(fireworks.particleCount(), 200);
  EXPECT_GT(fireworks.particleCount(), 0);
}

TEST_F(Particles, BoundsHoldEveryParticle) {
  ParticleSystem& dust = Make(ParticlePreset::Dust);
  dust.Simulate(2);
  Bounds b = dust.WorldBounds();
  // With no particles the loop below would pass without checking anything.
  ASSERT_GT(dust.particleCount(), 0);
  for (const Particle& p : dust.particles()) EXPECT_TRUE(b.Contains(p.position));
}

}  // namespace
}  // namespace pr
