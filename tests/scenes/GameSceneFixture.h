#pragma once
// The game's scenes headless in a 1280×720 window's worth of interface: a null renderer, input,
// the interface and the build list, ready to load any scene by name.
#include <memory>

#include "platform/input/InputSystem.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"

namespace pr::test {

class GameSceneFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<NullRenderer>(PixelSize{1280, 720}));
    engine->AddSystem(std::make_unique<InputSystem>());
    UiSystem::For(*engine);
    engine->SetBuildList(scenes::BuildList());
  }
};

}  // namespace pr::test
