/*
 * Gives each test a fresh engine over an in-memory store with a fixed random seed, and drives it
 * in whole headless frames.
 */
#include "support/EngineFixture.h"

#include <cmath>

#include "platform/math/Random.h"

namespace pr::test {

void EngineFixture::SetUp() {
  Prefs::OpenInMemory();
  Random::Seed(12345);
  engine = std::make_unique<Engine>();
}

void EngineFixture::TearDown() {
  engine.reset();
  Prefs::Close();
}

Scene& EngineFixture::Load(std::function<void(Scene&)> build) {
  engine->SetBuildList({{"Test", std::move(build)}});
  engine->LoadSceneNow(0);
  return engine->scene();
}

void EngineFixture::Step(int count) {
  for (int i = 0; i < count; ++i) engine->RunFrame(Time::kHeadlessFrameTime);
}

void EngineFixture::StepSeconds(float seconds) {
  // Rounds to the nearest frame, so 1.1 s at 1/30 s a frame gives 33 steps.
  Step(static_cast<int>(std::lround(seconds / Time::kHeadlessFrameTime)));
}

}  // namespace pr::test
