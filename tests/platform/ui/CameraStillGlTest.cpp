// Drawn for real: a still of a camera's view shows behind the interface once the camera is off,
// the same picture it drew live, upright.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CameraStill.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

class CameraStillGl : public test::EngineFixture {};

TEST_F(CameraStillGl, ShowsTheCamerasViewUprightAfterSwitchingItOff) {
  std::string why;
  GlRenderer* renderer = test::AttachGlRenderer(*engine, 320, 180, why);
  if (!renderer) GTEST_SKIP() << why;
  UiSystem::For(*engine);
  Camera* lens = nullptr;
  Load([&](Scene& s) {
    Camera& camera = s.CreateObject("Camera").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color::Black();
    camera.transform().localPosition = {0, 0, -10};
    lens = &camera;
    // A white block in the upper half of the view only.
    GameObject& block = s.CreateObject("Block");
    block.transform().localPosition = {0, 2, 0};
    block.transform().localScale = {30, 3, 1};
    auto& mr = block.AddComponent<MeshRenderer>();
    mr.mesh = Mesh::Box();
    mr.material = Material::Make(Color::White());
    s.CreateObject("Sun").AddComponent<Light>();
    GameObject& canvas = widgets::AddCanvas(s, "Canvas", {320, 180});
    GameObject& still = widgets::AddImage(canvas.transform(), "Still", Anchor::Stretch, {}, {}, Sprite{});
    still.GetComponent<RectTransform>()->SetOffsets({0, 0}, {0, 0});
    still.AddComponent<CameraStill>().camera = &camera;
  });
  Step(3);
  EXPECT_FALSE(lens->enabled()) << "the camera is off once the still is taken";
  std::shared_ptr<Texture> shot = renderer->CaptureScreen();
  Color top = shot->GetPixel(160, 45), bottom = shot->GetPixel(160, 150);
  EXPECT_GT(top.r + top.g + top.b, 0.6f) << "the block, in the upper half";
  EXPECT_LT(bottom.r + bottom.g + bottom.b, 0.1f) << "the empty lower half";
}

}  // namespace
}  // namespace pr
