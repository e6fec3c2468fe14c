#pragma once
// The game's scenes headless in a 1280×720 window's worth of interface (or a window of the test's
// choosing): a null renderer, input, the interface and the build list, ready to load any scene by
// name.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/SavedKeys.h"
#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {

class GameSceneFixture : public EngineFixture {
 protected:
  void SetUp() override { SetUpIn({1280, 720}); }
  void SetUpIn(PixelSize window) {
    EngineFixture::SetUp();
    auto made = std::make_unique<NullRenderer>(window);
    renderer = made.get();
    engine->AddSystem(std::move(made));
    engine->AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
  }
  /// What the scenes write (analytics, replays, pictures) goes into a folder of the test's own,
  /// removed after it; the player reads English and has been through the lessons.
  void UseOwnDataDir(const std::string& name) {
    dataDir = std::filesystem::temp_directory_path() / ("pitchrun-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    Paths::SetDataDir(dataDir);
    Prefs::SetString(keys::Settings_Lang, "en");
    Prefs::SetInt(keys::first, 1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
  }

  NullRenderer* renderer = nullptr;
  UiSystem* ui = nullptr;
  std::filesystem::path dataDir;
};

}  // namespace pr::test
