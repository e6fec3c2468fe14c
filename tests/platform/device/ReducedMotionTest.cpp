// Reading whether the desktop asks for reduced motion: the environment's and gsettings' words,
// and a desktop without gsettings, which has not asked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/device/ReducedMotion.h"

namespace pr {
namespace {

TEST(ReducedMotion, ReadsTheEnvironmentAndGsettingsWords) {
  struct Case {
    const char* text;
    // What each reader should make of the same text; nullopt means it gives no answer.
    std::optional<bool> environment, gsettings;
  };
  // The two readers give opposite answers to true and false, and only the environment takes 1, 0
  // and yes.
  const Case cases[] = {
      {"1", true, std::nullopt},          {"0", false, std::nullopt},
      {"false\n", false, true},           {"true\n", true, false},
      {" yes ", true, std::nullopt},      {"", std::nullopt, std::nullopt},
      {"'false'", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReducedMotion::FromEnvironment(c.text), c.environment);
    EXPECT_EQ(ReducedMotion::FromGsettings(c.text), c.gsettings);
  }
  EXPECT_EQ(ReducedMotion::FromEnvironment(nullptr), std::nullopt);
}

TEST(ReducedMotion, TheEnvironmentDecidesAndAMissingGsettingsMeansNotAsked) {
  const char* path = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer getenv returned.
  const std::string saved = path ? path : "";
  unsetenv("PITCHRUN_REDUCED_MOTION");
  // With no real directory in PATH, the gsettings program cannot be found.
  setenv("PATH", "/nonexistent-dir-for-this-test", 1);
  ReducedMotion::Reset();
  ReducedMotion::AskDesktop();
  EXPECT_FALSE(ReducedMotion::Requested());
  // There is no Reset or second AskDesktop here: the variable counts at once, over the desktop's
  // answer.
  setenv("PITCHRUN_REDUCED_MOTION", "1", 1);
  EXPECT_TRUE(ReducedMotion::Requested());
  unsetenv("PITCHRUN_REDUCED_MOTION");
  setenv("PATH", saved.c_str(), 1);
  // Drops the state so later tests do not inherit it.
  ReducedMotion::Reset();
}

}  // namespace
}  // namespace pr
