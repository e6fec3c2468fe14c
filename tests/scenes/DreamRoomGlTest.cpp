// The gallery drawn: a star being awarded fills its place on screen, with its spark and shine
// round it. Needs a display (scripts/with-display); skips without OpenGL. With PITCHRUN_SHOT_DIR
// set, the award in a wide and a tall window is written there, to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/PreLoad.h"
#include "core/SavedKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/PngFileWriter.h"
#include "platform/storage/Paths.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

class DreamRoomGl : public test::EngineFixture {
 protected:
  void Open(int width, int height) {
    std::string why;
    renderer = test::AttachGlRenderer(*engine, width, height, why);
    if (!renderer) GTEST_SKIP() << why;
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
    Prefs::SetString(keys::Settings_Lang, "en");
    for (int i : {0, 3, 9}) Prefs::SetInt(keys::Achievement(i), i == 9 ? 4 : 2);
    PreLoad::achives.fill(0);
    PreLoad::achives[3] = 1;
    PreLoad::newAchive.fill(0);
    PreLoad::newAchive[3] = 2;  // one star to award: the second of achievement 3
    engine->LoadSceneNow(engine->IndexOf("DreamRoom"));
  }
  Color CentreOf(const char* tile, const char* place) {
    GameObject* t = scene().FindIncludingInactive(tile);
    for (Transform* child : t->transform().children())
      if (child->gameObject().name == place) {
        const Rect& r = child->gameObject().GetComponent<RectTransform>()->screenRect();
        std::shared_ptr<Texture> screen = renderer->CaptureScreen();
        return screen->GetPixel(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2));
      }
    return Color::Clear();
  }
  void Keep(const std::string& name) {
    if (const char* dir = std::getenv("PITCHRUN_SHOT_DIR"))
      Files::Write(std::filesystem::path(dir) / name, EncodePng(*renderer->CaptureScreen()));
  }
  GlRenderer* renderer = nullptr;
};

bool Gold(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; }

TEST_F(DreamRoomGl, TheAwardedStarFillsItsPlaceWithItsSparkAndShine) {
  for (auto size : {std::pair{1280, 720}, std::pair{720, 1280}}) {
    SCOPED_TRACE(size.first);
    engine.reset();
    engine = std::make_unique<Engine>();
    Open(size.first, size.second);
    if (!renderer) return;
    Step(1);
    EXPECT_TRUE(Gold(CentreOf("Tile3", "Star1"))) << "the star it had";
    EXPECT_FALSE(Gold(CentreOf("Tile3", "Star3"))) << "an empty place is an outline";
    Step(6);  // the star came on the first frame; its spark and shine are under way
    EXPECT_TRUE(Gold(CentreOf("Tile3", "Star2")));
    Keep("dreamroom-award-" + std::to_string(size.first) + "x" + std::to_string(size.second) + ".png");
  }
}

}  // namespace
}  // namespace pr
