#pragma once
// The smallest world a test needs: an engine with an in-memory store, a one-scene build list,
// and whole frames of the fixed 1/30 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"

namespace pr::test {

class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Builds a scene named "Test" from `build` and runs its creation, without running a frame.
  Scene& Load(std::function<void(Scene&)> build);
  /// Runs `count` frames of 1/30 s.
  void Step(int count = 1);
  /// Runs frames until `seconds` of real frame time have passed.
  void StepSeconds(float seconds);

  std::unique_ptr<Engine> engine;
  Scene& scene() { return engine->scene(); }
};

}  // namespace pr::test
