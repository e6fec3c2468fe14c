// Calmer effects in the match: the end views hold still, the slow-motion tint is fainter, and
// however fast photos are taken, fewer than three flashes a second light up; the photos still
// count. Without the option every flash lights.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/FlashLimiter.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "meta/AccessSettings.h"
#include "pitch/GoalCelebration.h"
#include "platform/input/InputSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyCount.h"
#include "scenes/Scenes.h"
#include "GameSceneFixture.h"

namespace pr {
namespace {

class CalmEffects : public test::GameSceneFixture {
 protected:
  void LoadMatch(bool calm) {
    AccessSettings::SetCalmEffects(calm);
    engine->LoadSceneNow(engine->IndexOf("FootballLvl"));
    Step(5);
  }
  /// A photo asked for every frame for `frames` frames; returns the frames whose flash lit.
  std::vector<int> PhotoEveryFrame(int frames) {
    Player* player = scene().FindObjectOfType<Player>();
    std::vector<int> lit;
    std::set<GameObject*> before;
    for (int f = 0; f < frames; ++f) {
      player->photoTimer = 0;
      player->free = true;
      player->withball = player->jump = false;
      if (player->TakePic(false)) {
        for (GameObject* flash : scene().FindAllWithTag(tags::f)) {
          if (before.count(flash)) continue;
          bool shows = false;
          for (MeshRenderer* r : flash->GetComponentsInChildren<MeshRenderer>()) shows = shows || r->enabled();
          if (shows) lit.push_back(f);
        }
      }
      Step();
      const std::vector<GameObject*> now = scene().FindAllWithTag(tags::f);
      before = std::set<GameObject*>(now.begin(), now.end());
    }
    return lit;
  }
};

TEST_F(CalmEffects, PhotosEveryFrameLightFewerThanThreeFlashesInAnySecond) {
  LoadMatch(true);
  ASSERT_TRUE(FlashLimiter::on);
  const std::vector<int> lit = PhotoEveryFrame(150);
  for (std::size_t i = 0; i < lit.size(); ++i) {
    int inSecond = 0;
    for (int f : lit)
      if (f >= lit[i] && f < lit[i] + 30) ++inSecond;
    EXPECT_LE(inSecond, 2) << "from frame " << lit[i];
  }
  EXPECT_GE(lit.size(), 8u) << "about two a second still light";
  // The goal's fireworks right after two flashes wait: the roar comes, the sky stays dark.
  FlashLimiter::Shared().Clear();
  ASSERT_TRUE(FlashLimiter::AllowNow() && FlashLimiter::AllowNow());
  GoalCelebration* celebration = scene().FindObjectOfType<GoalCelebration>();
  ASSERT_NE(celebration, nullptr);
  celebration->Celebrate();
  EXPECT_FALSE(celebration->confetti->isPlaying());
}

TEST_F(CalmEffects, WithoutTheOptionEveryPhotoLightsAndTheEndViewSways) {
  LoadMatch(false);
  EXPECT_FALSE(FlashLimiter::on);
  const std::vector<int> lit = PhotoEveryFrame(60);
  EXPECT_GE(lit.size(), 50u);
  EXPECT_TRUE(scene().FindObjectOfType<CameraMove>()->sway);
}

TEST_F(CalmEffects, TheMatchHoldsTheEndViewStillAndTintsSlowMotionFainter) {
  LoadMatch(true);
  EXPECT_FALSE(scene().FindObjectOfType<CameraMove>()->sway);
  EnemyCount* registry = scene().FindObjectOfType<EnemyCount>();
  ASSERT_NE(registry, nullptr);
  GameObject* tint = registry->SlowTimeEffect.get();
  ASSERT_NE(tint, nullptr);
  EXPECT_LE(tint->GetComponent<Image>()->color.a, 0.15f + 1e-6f);
  engine->LoadSceneNow(engine->IndexOf("MainMenu"));
  Step();
  EXPECT_FALSE(FlashLimiter::on) << "the menu is not limited";
}

}  // namespace
}  // namespace pr
