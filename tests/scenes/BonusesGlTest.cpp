// The bonuses and the player's actions drawn in the match: the four kinds beside the player, in a
// wide and a tall window; a photo flash; a kicked ball in the air; the money flood. Needs a display
// (scripts/with-display); skips without OpenGL. With PITCHRUN_SHOT_DIR set, each frame is also
// written there, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "pitch/BonusSpawnSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "run/EnemyCount.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"
#include "run/StartCinematic.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

using ColorTest = std::function<bool(Color)>;

class BonusesGl : public test::EngineFixture {
 protected:
  /// The match in a window of this size, the camera pulled in on the player, nobody on the pitch.
  bool Open(int width, int height) {
    std::string why;
    renderer = test::AttachGlRenderer(*engine, width, height, why);
    if (!renderer) {
      skipped = why;
      return false;
    }
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    renderer->DrawOnDemand(true);  // the frames the test reads are drawn; the ones played through are not
    Load(scenes::BuildFootballLvl);
    Step();
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();  // the intro hands over
    scene().FindObjectOfType<EnemyCount>()->immortal = true;
    spawner = scene().FindObjectOfType<BonusSpawnSystem>();
    player = scene().FindObjectOfType<Player>();
    spawner->stop = true;
    StepSeconds(3);
    return spawner && player;
  }

  static void Keep(const Texture& screen, const std::string& name) {
    const char* dir = std::getenv("PITCHRUN_SHOT_DIR");
    if (!dir) return;
    auto png = EncodePng(screen);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  /// Pixels within `radius` of where `world` is drawn that pass `test`.
  static int PixelsAround(const Texture& screen, Vec3 world, int radius, const ColorTest& test) {
    Vec3 p = Camera::main()->WorldToScreenPoint(world);
    int found = 0;
    for (int y = static_cast<int>(p.y) - radius; y <= static_cast<int>(p.y) + radius; ++y)
      for (int x = static_cast<int>(p.x) - radius; x <= static_cast<int>(p.x) + radius; ++x)
        if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height() && test(screen.GetPixel(x, y))) ++found;
    return found;
  }
  static int PixelsAnywhere(const Texture& screen, const ColorTest& test) {
    int found = 0;
    for (int y = 0; y < screen.height(); ++y)
      for (int x = 0; x < screen.width(); ++x) found += test(screen.GetPixel(x, y)) ? 1 : 0;
    return found;
  }

  GlRenderer* renderer = nullptr;
  BonusSpawnSystem* spawner = nullptr;
  Player* player = nullptr;
  std::string skipped;
};

// What each kind's model is painted: the can's blue, the rocket's red, the bun's tan, the coin's gold.
const ColorTest kCanBlue = [](Color c) { return c.b > 0.55f && c.r < 0.3f && c.g < 0.55f; };
const ColorTest kRocketRed = [](Color c) { return c.r > 0.55f && c.g < 0.25f && c.b < 0.25f; };
const ColorTest kBunTan = [](Color c) { return c.r > 0.6f && c.g > 0.35f && c.g < 0.75f * c.r && c.b < 0.45f * c.r; };
const ColorTest kGold = [](Color c) { return c.r > 0.75f && c.g > 0.55f && c.g < 0.95f * c.r && c.b < 0.35f; };

struct Window {
  int width, height;
  const char* shot;
  const char* name;
};

class BonusKindsGl : public BonusesGl, public ::testing::WithParamInterface<Window> {};

TEST_P(BonusKindsGl, EachKindIsDrawnBesideThePlayerInItsOwnColours) {
  const Window w = GetParam();
  if (!Open(w.width, w.height)) GTEST_SKIP() << skipped;
  // The footballers' red and blue kits would pass for a can or a rocket wherever the entry point
  // puts one of them behind a bonus: only the models are judged here.
  for (const auto& o : scene().objects())
    if (o->name == "HomePlayer" || o->name == "AwayPlayer") o->SetActive(false);
  // Nor may a bonus of an earlier batch stand behind one of the four.
  for (int k = 0; k < 4; ++k)
    for (const Ref<GameObject>& b : spawner->Pool(k)) b->SetActive(false);
  const Vec3 at = player->transform().position();
  const std::array<ColorTest, 4> paint{kCanBlue, kRocketRed, kBunTan, kGold};
  std::array<Vec3, 4> spots;
  for (int k = 0; k < 4; ++k) {
    spots[k] = {at.x - 4.5f + 3 * static_cast<float>(k), BonusSpawnSystem::kHeight, at.z + 5};
    GameObject& b = *spawner->Pool(k).front();
    b.SetActive(true);
    b.transform().SetPosition(spots[k]);
  }
  StepSeconds(0.5f);  // past the pop
  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, w.shot);
  for (int k = 0; k < 4; ++k)
    EXPECT_GT(PixelsAround(*screen, spots[k], 18, paint[k]), 12) << "kind " << k << " where it stands";
  // No kind wears another's main colour (the can's band and the rocket's nose are gold on purpose).
  struct Unlike {
    int kind, other;
  };
  for (const Unlike u : {Unlike{0, 1}, Unlike{1, 0}, Unlike{2, 0}, Unlike{3, 0}, Unlike{3, 1}})
    EXPECT_LT(PixelsAround(*screen, spots[u.kind], 18, paint[u.other]), 4) << "kind " << u.kind << " looks like " << u.other;
}

INSTANTIATE_TEST_SUITE_P(Windows, BonusKindsGl,
                         ::testing::Values(Window{1280, 720, "bonuses.png", "Wide"},
                                           Window{540, 960, "bonuses-tall.png", "Tall"}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

TEST_F(BonusesGl, APhotoFlashLightsUpInFrontOfThePlayer) {
  if (!Open(1280, 720)) GTEST_SKIP() << skipped;
  ASSERT_TRUE(player->TakePic(false));
  Step(2);
  GameObject* flash = scene().Find("PhotoL");
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->tag, "f");
  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, "photo-flash.png");
  auto bright = [](Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.75f; };
  EXPECT_GT(PixelsAround(*screen, flash->transform().position(), 20, bright), 100);
}

TEST_F(BonusesGl, AKickedBallFliesOffThePhysicsWorld) {
  if (!Open(1280, 720)) GTEST_SKIP() << skipped;
  player->withball = true;
  player->ball->SetActive(true);
  const Vec3 from = player->transform().position();
  player->KickBall(1.2f, from + Vec3{0, 0, 5});
  StepSeconds(0.3f);
  GameObject* ball = nullptr;
  for (GameObject* b : scene().FindAllWithTag("ball"))
    if (b->transform().position().z > from.z + 3) ball = b;
  ASSERT_NE(ball, nullptr) << "a free ball ahead of him";
  EXPECT_GT(ball->transform().position().y, 1) << "in the air";
  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, "kick.png");
  auto white = [](Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; };
  EXPECT_GT(PixelsAround(*screen, ball->transform().position(), 10, white), 5);
}

TEST_F(BonusesGl, APickedDrinkBurstsInBlueWhereItStood) {
  if (!Open(1280, 720)) GTEST_SKIP() << skipped;
  const Vec3 at = player->transform().position();
  GameObject& drink = *spawner->Pool(kBonusEnergy).front();
  drink.SetActive(true);
  const Vec3 spot{at.x, BonusSpawnSystem::kHeight, at.z + 2.5f};
  drink.transform().SetPosition(spot);
  StepSeconds(0.4f);
  VirtualController::SetJoystick({0, 1});
  int frames = 0;
  while (drink.activeSelf() && frames++ < 60) Step();
  VirtualController::SetJoystick({0, 0});
  ASSERT_FALSE(drink.activeSelf()) << "picked up";
  Step(4);
  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, "pickup-burst.png");
  auto spark = [](Color c) { return c.b > 0.85f && c.g > 0.6f && c.r < 0.75f; };
  EXPECT_GT(PixelsAround(*screen, spot, 60, spark), 20);
}

TEST_F(BonusesGl, TheMoneyFloodCoversThePitchInGold) {
  if (!Open(1280, 720)) GTEST_SKIP() << skipped;
  // A money-madness phase has the pitch cleared of stewards: keep it so while the flood comes down.
  auto clearPitch = [this] {
    if (auto* stewards = scene().FindObjectOfType<EnemyGenerator>()) stewards->stop = true;
    for (EnemyMove* steward : scene().FindObjectsOfType<EnemyMove>()) steward->gameObject().SetActive(false);
  };
  clearPitch();
  Step();
  auto before = renderer->CaptureScreen();
  ASSERT_TRUE(before);
  const int goldBefore = PixelsAnywhere(*before, kGold);
  spawner->Money(true);
  for (int f = 0; f < 360; ++f) {
    clearPitch();
    Step();
  }
  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, "flood.png");
  EXPECT_GT(PixelsAnywhere(*screen, kGold), goldBefore + 2000);
}

}  // namespace
}  // namespace pr
