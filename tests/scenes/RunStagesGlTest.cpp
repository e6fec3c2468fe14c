// The run's stages drawn: the intro's jump over the boards, the gauge climbing, and a "5x" phase
// with its flood and tackler under the madness overlay, in English and Russian. Needs a display
// (scripts/with-display); skips without OpenGL. With PITCHRUN_SHOT_DIR set, each frame is also
// written there, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "pitch/MoneyMaddnessScale.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

class RunStagesGl : public test::EngineFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 1280, 720, why);
    if (!renderer) GTEST_SKIP() << why;
    Prefs::SetString(keys::Settings_Lang, GetParam());
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    renderer->DrawOnDemand(true);  // the frames the test reads are drawn; the ones played through are not
    Load(scenes::BuildFootballLvl);
    Step();
    scene().FindObjectOfType<EnemyCount>()->immortal = true;
    stages = scene().FindObjectOfType<LevelStart>();
    ASSERT_NE(stages, nullptr);
  }

  std::shared_ptr<Texture> Shot(const std::string& name) {
    auto screen = renderer->CaptureScreen();
    if (const char* dir = std::getenv("PITCHRUN_SHOT_DIR"); dir && screen) {
      auto png = EncodePng(*screen);
      std::ofstream(std::filesystem::path(dir) / (name + "-" + GetParam() + ".png"), std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    return screen;
  }

  /// Pixels within `radius` of where `world` is drawn that pass `test`.
  template <class Test> int PixelsAround(const Texture& screen, Vec3 world, int radius, Test test) {
    const Vec3 at = Camera::main()->WorldToScreenPoint(world);
    if (at.z <= 0) return 0;
    int found = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y)
      for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x)
        if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height() && test(screen.GetPixel(x, y))) ++found;
    return found;
  }

  void PlayThroughIntro() {
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();
  }

  LevelStart* stages = nullptr;
  GlRenderer* renderer = nullptr;
};

bool Skin(Color c) { return c.r > 0.75f && c.g > 0.55f && c.g < 0.85f && c.b > 0.45f && c.b < 0.75f; }
bool Orange(Color c) { return c.r > 0.55f && c.g > 0.15f && c.g < 0.7f * c.r && c.b < 0.5f * c.g; }
bool Gold(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.35f; }

TEST_P(RunStagesGl, TheIntroJumpsTheBoardsInView) {
  auto* intro = scene().FindObjectOfType<StartCinematic>();
  for (int i = 0; i < 30 * 10 && intro->phase < 1; ++i) Step();
  StepSeconds(0.5f);  // mid-jump, over the boards
  ASSERT_EQ(intro->phase, 1);
  auto screen = Shot("intro-jump");
  ASSERT_TRUE(screen);
  GameObject* player = scene().Find("Player");
  EXPECT_GT(PixelsAround(*screen, player->transform().position() + Vec3{0, 1.2f, 0}, 30, Skin), 10)
      << "the camera keeps him in view off the pitch";
}

TEST_P(RunStagesGl, TheGaugeClimbsWithItsAmountShown) {
  PlayThroughIntro();
  StepSeconds(0.6f);  // part way up with the opening points
  auto* gauge = scene().FindObjectOfType<MoneyMaddnessScale>();
  ASSERT_TRUE(gauge->busy());
  EXPECT_GT(gauge->slider->value, 10);
  auto screen = Shot("gauge");
  ASSERT_TRUE(screen);
  EXPECT_EQ(gauge->numValue->text.rfind("+6", 0), 0u) << gauge->numValue->text;
}

TEST_P(RunStagesGl, AFiveTimesPhaseFloodsThePitchAndBringsOnItsTackler) {
  PlayThroughIntro();
  StepSeconds(4);
  stages->mstage = 5;
  stages->StageChange(5);
  StepSeconds(9);  // the flood is out; the tackler has come over
  PointCounter::madnessMoney = 185;
  Step(2);
  ASSERT_TRUE(PointCounter::madness);
  auto screen = Shot("phase-5x");
  ASSERT_TRUE(screen);
  EXPECT_EQ(stages->mmXL->text, "5x");
  EXPECT_EQ(stages->moneyMaddnesTEXT->text, "185$");
  EXPECT_TRUE(stages->UImm->activeInHierarchy());
  EXPECT_FALSE(stages->scoreTV->activeSelf());
  GameObject* tackler = stages->matador3.get();
  ASSERT_TRUE(tackler->activeInHierarchy());
  EXPECT_GT(PixelsAround(*screen, tackler->transform().position() + Vec3{0, 0.9f, 0}, 40, Orange), 10)
      << "his jacket on screen";
  int gold = 0;
  for (int y = 150; y < 600; y += 2)
    for (int x = 0; x < screen->width(); x += 2) gold += Gold(screen->GetPixel(x, y)) ? 1 : 0;
  EXPECT_GT(gold, 500) << "money all over the pitch";
}

INSTANTIATE_TEST_SUITE_P(Languages, RunStagesGl, ::testing::Values("en", "ru"));

}  // namespace
}  // namespace pr
