// The results drawn: the picture to share comes from the results' own camera (never the screen
// with the panel on it), shows in the panel and lands whole in the cache directory, the second
// run's picture replacing the first. Needs a display (scripts/with-display); skips without
// OpenGL. With PITCHRUN_SHOT_DIR set, both end views with the panel mid-reveal and complete are
// written there, to be looked at.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "pitch/PrisonBar.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFileWriter.h"
#include "platform/storage/Paths.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyCount.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

class FootballResultsGl : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 1280, 720, why);
    if (!renderer) GTEST_SKIP() << why;
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    cache = std::filesystem::temp_directory_path() / ("pitchrun-results-gl-" + std::to_string(getpid()));
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
    Paths::SetCacheDir(cache);
  }
  void TearDown() override {
    PngFileWriter::Shared().Flush();
    std::filesystem::remove_all(cache);
    EngineFixture::TearDown();
  }
  /// A match whose run ends at once, over end view `view`; steps until the results are paid.
  PrisonBar& EndRun(int view) {
    Load(scenes::BuildFootballLvl);
    Step(20);
    PrisonBar* bar = scene().FindObjectOfType<PrisonBar>(true);
    bar->forcedEndView = view;
    scene().FindObjectOfType<EnemyCount>()->health = -1;
    for (int i = 0; i < 120 && !PrisonBar::paid; ++i) Step();
    return *bar;
  }
  static void Keep(const Texture& screen, const std::string& name) {
    if (const char* dir = std::getenv("PITCHRUN_SHOT_DIR")) {
      auto png = EncodePng(screen);
      Files::Write(std::filesystem::path(dir) / name, png);
    }
  }
  GlRenderer* renderer = nullptr;
  std::filesystem::path cache;
};

TEST_F(FootballResultsGl, ThePictureComesFromItsOwnCameraAndLandsWholeInTheCache) {
  std::filesystem::path file = cache / PrisonBar::kSharedImage;
  std::uintmax_t firstSize = 0;
  for (int view : {0, 1}) {
    SCOPED_TRACE(view);
    PrisonBar& bar = EndRun(view);
    ASSERT_TRUE(PrisonBar::paid);
    ASSERT_NE(bar.screen.get(), nullptr);
    ASSERT_NE(bar.screen->sprite.texture, nullptr) << "the picture shows in the results";
    EXPECT_FALSE(bar.playerCamera->gameObject().activeSelf()) << "its camera is off but while it takes it";
    Step(12);  // part of the rows revealed
    Keep(*renderer->CaptureScreen(), "results-view" + std::to_string(view) + "-mid.png");
    for (int i = 0; i < 200 && !PrisonBar::revealed; ++i) Step();
    Keep(*renderer->CaptureScreen(), "results-view" + std::to_string(view) + "-done.png");
    PngFileWriter::Shared().Flush();
    ASSERT_TRUE(std::filesystem::exists(file));
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The file is the shown picture, not the screen with the panel over it.
    const Texture& shown = *bar.screen->sprite.texture;
    std::shared_ptr<Texture> screen = renderer->CaptureScreen();
    int sameAsShown = 0, sameAsScreen = 0;
    for (int y = 0; y < h; y += 37) {
      for (int x = 0; x < w; x += 41) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
        Color a = shown.GetPixel(x, y), s = screen->GetPixel(x, y);
        auto near = [p](Color c) {
          return std::abs(p[0] - c.r * 255) < 3 && std::abs(p[1] - c.g * 255) < 3 && std::abs(p[2] - c.b * 255) < 3;
        };
        sameAsShown += near(a);
        sameAsScreen += near(s);
      }
    }
    stbi_image_free(pixels);
    EXPECT_GT(sameAsShown, 9 * sameAsScreen / 10 + 1);
    EXPECT_GT(sameAsShown, 500);
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(cache)) ++files;
    EXPECT_EQ(files, 1) << "no temporary file is left";
    if (view == 0) firstSize = std::filesystem::file_size(file);
  }
  EXPECT_NE(std::filesystem::file_size(file), firstSize) << "the second run's picture replaced the first";
}

}  // namespace
}  // namespace pr
