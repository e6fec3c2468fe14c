#pragma once
// An engine with the null renderer, the input system and the interface, and a scene with a
// canvas to build in.
#include "platform/input/InputSystem.h"
#include "platform/input/VirtualController.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace pr::test {

class UiFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto renderer = std::make_unique<NullRenderer>(PixelSize{1280, 720});
    this->renderer = renderer.get();
    engine->AddSystem(std::move(renderer));
    engine->AddSystem(std::make_unique<InputSystem>());
    ui = &UiSystem::For(*engine);
  }
  /// Builds a scene with one canvas; `build` adds elements under it.
  void Build(std::function<void(Transform& canvas)> build) {
    Load([&](Scene& s) {
      canvas = &widgets::AddCanvas(s);
      build(canvas->transform());
    });
  }
  void Touch(int id, TouchPhase phase, Vec2 at) { VirtualController::Touch(id, phase, at); }

  NullRenderer* renderer = nullptr;
  UiSystem* ui = nullptr;
  GameObject* canvas = nullptr;
};

}  // namespace pr::test
