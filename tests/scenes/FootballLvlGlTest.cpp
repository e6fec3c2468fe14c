// The match drawn: a tackle, which no run reaches until the money-madness stages bring tacklers
// on, and the invader held in a scrum. Needs a display (scripts/with-display); skips without
// OpenGL. With PITCHRUN_SHOT_DIR set, the frames are also written there (tackle.png, scrum.png),
// to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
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

class FootballLvlGl : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string why;
    renderer = test::AttachGlRenderer(*engine, 1280, 720, why);
    if (!renderer) GTEST_SKIP() << why;
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    renderer->DrawOnDemand(true);  // the frames the test reads are drawn; the ones played through are not
    Load(scenes::BuildFootballLvl);
    Step();
    for (int i = 0; i < 30 * 20 && StartCinematic::cinematic_on; ++i) Step();  // the intro
  }

  /// Writes the last frame for a person to look at, when asked to.
  static void Keep(const Texture& screen, const char* name) {
    const char* dir = std::getenv("PITCHRUN_SHOT_DIR");
    if (!dir) return;
    auto png = EncodePng(screen);
    std::ofstream(std::filesystem::path(dir) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }

  /// Pixels within `radius` of a screen point whose colour is the tackler's orange jacket.
  static int OrangeAround(const Texture& screen, Vec3 point, int radius) {
    int found = 0;
    for (int y = static_cast<int>(point.y) - radius; y <= static_cast<int>(point.y) + radius; ++y)
      for (int x = static_cast<int>(point.x) - radius; x <= static_cast<int>(point.x) + radius; ++x) {
        if (x < 0 || y < 0 || x >= screen.width() || y >= screen.height()) continue;
        Color c = screen.GetPixel(x, y);
        if (c.r > 0.55f && c.g > 0.15f && c.g < 0.7f * c.r && c.b < 0.5f * c.g) ++found;
      }
    return found;
  }

  GlRenderer* renderer = nullptr;
};

TEST_F(FootballLvlGl, ATacklerSlidesIntoThePlayerInView) {
  GameObject* player = scene().Find("Player");
  GameObject* tackler = scene().FindIncludingInactive("matador");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(tackler, nullptr);
  EnemyCount* registry = scene().FindObjectOfType<EnemyCount>();
  ASSERT_NE(registry, nullptr);
  float healthBefore = registry->health + registry->coat_health;
  StepSeconds(3);  // the camera has pulled in

  Vec3 at = player->transform().position();
  tackler->transform().SetPosition({at.x + 5, at.y, at.z + 1});
  tackler->SetActive(true);
  Animator* anim = tackler->GetComponentInChildren<Animator>();
  ASSERT_NE(anim, nullptr);
  int frames = 0;
  while (anim->CurrentStateName() != "Tackle" && frames++ < 60) Step();
  ASSERT_EQ(anim->CurrentStateName(), "Tackle") << "within reach, he goes in at once";
  StepSeconds(0.25f);  // mid-slide, feet first at the player

  auto screen = renderer->CaptureScreen();
  ASSERT_TRUE(screen);
  Keep(*screen, "tackle.png");
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  Vec3 onScreen = camera->WorldToScreenPoint(tackler->transform().position() + Vec3{0, 0.4f, 0});
  EXPECT_GT(onScreen.z, 0) << "in front of the camera";
  EXPECT_GT(OrangeAround(*screen, onScreen, 40), 20) << "his jacket is drawn where he slides";

  frames = 0;
  while (registry->health + registry->coat_health >= healthBefore && frames++ < 30) Step();
  EXPECT_LT(registry->health + registry->coat_health, healthBefore) << "the slide reached him";
}

// Three stewards hold him from three sides, one between him and the camera: he stays in sight,
// and so does his fall when the run ends in their hands.
class InvaderInSightGl : public FootballLvlGl {
 protected:
  void SetUp() override {
    FootballLvlGl::SetUp();
    if (IsSkipped()) return;
    player = scene().FindObjectOfType<Player>();
    registry = scene().FindObjectOfType<EnemyCount>();
    auto* spawner = scene().FindObjectOfType<EnemyGenerator>();
    ASSERT_TRUE(player && player->body && spawner && registry);
    registry->immortal = true;
    spawner->stop = true;
    StepSeconds(3);  // the camera has pulled in

    const Vec3 at = player->transform().position();
    Vec3 towardsCamera = Camera::main()->transform().position() - at;
    towardsCamera.y = 0;
    towardsCamera = towardsCamera.Normalized();
    const Vec3 side = Cross(Vec3{0, 1, 0}, towardsCamera);
    for (Vec3 offset : {towardsCamera * 1.2f, side * 1.3f, side * -1.3f}) {
      spawner->GenerateEnemy();
      ASSERT_TRUE(spawner->g);
      spawner->g->transform().SetPosition(at + offset);
      scrum.push_back(spawner->g->GetComponent<EnemyMove>());
    }
    for (int frames = 0; Held() < 3 && frames < 90; ++frames) Step();
    ASSERT_EQ(Held(), 3) << "all three have hold of him";
    StepSeconds(0.5f);
  }

  int Held() const {
    int n = 0;
    for (EnemyMove* m : scrum) n += m && m->catching;
    return n;
  }

  /// Pixels round him that his silhouette changes: the view drawn again without it, no interface.
  int SilhouettePixels(float aboveGround) {
    Camera* camera = Camera::main();
    camera->Render();
    auto shown = renderer->CaptureScreen();
    ShowThrough(*player->body, Color::Clear());
    camera->Render();
    auto hidden = renderer->CaptureScreen();
    const Vec3 c = camera->WorldToScreenPoint(player->transform().position() + Vec3{0, aboveGround, 0});
    int changed = 0;
    for (int y = static_cast<int>(c.y) - 30; y <= static_cast<int>(c.y) + 30; ++y)
      for (int x = static_cast<int>(c.x) - 30; x <= static_cast<int>(c.x) + 30; ++x) {
        Color a = shown->GetPixel(x, y), b = hidden->GetPixel(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.2f) ++changed;
      }
    return changed;
  }

  Player* player = nullptr;
  EnemyCount* registry = nullptr;
  std::vector<EnemyMove*> scrum;
};

TEST_F(InvaderInSightGl, HeldInAScrumOfThreeHeShowsThroughTheStewardInFront) {
  Keep(*renderer->CaptureScreen(), "scrum.png");
  EXPECT_GT(SilhouettePixels(0.9f), 30);
}

TEST_F(InvaderInSightGl, HisFallAtTheEndOfTheRunStaysInSight) {
  registry->immortal = false;
  registry->health = registry->coat_health = 0.01f;
  for (int frames = 0; !registry->runOver && frames < 30; ++frames) Step();
  ASSERT_TRUE(registry->runOver);
  StepSeconds(1.5f);  // down on the grass
  Camera::main()->Render();
  Keep(*renderer->CaptureScreen(), "fall.png");
  EXPECT_GT(SilhouettePixels(0.2f), 10);
}

}  // namespace
}  // namespace pr
