// --at counts real time since launch: under slow motion the screenshot comes when the real clock
// says, not when scaled game time catches up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/render/Renderer.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class ScreenshotClock : public test::EngineFixture {};

TEST_F(ScreenshotClock, ATimedScreenshotWaitsRealTimeNotSlowedGameTime) {
  auto file = std::filesystem::temp_directory_path() / ("pitchrun-clock-" + std::to_string(getpid()) + ".png");
  std::filesystem::remove(file);
  Renderer& renderer = Renderer::For(*engine);
  Load([](Scene&) {});
  Time::SetScale(0.5f);
  renderer.ScreenshotAt(1.0, file);
  Step(29);
  EXPECT_FALSE(renderer.screenshotTaken());
  Step();
  ASSERT_TRUE(renderer.screenshotTaken()) << renderer.screenshotError();
  EXPECT_NEAR(Time::UnscaledNow(), 1.0, 1e-5);
  EXPECT_NEAR(Time::Now(), 0.5, 1e-5) << "game time is half way there";
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace pr
