// A figure's parts are culled as a group; what they report must still be what each part's own
// box says, as the figure runs through poses across the edge of the view and back.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/HumanoidBuilder.h"
#include "platform/render/BoundsMath.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class FigureCulling : public test::EngineFixture {};

TEST_F(FigureCulling, PartsReportWhatTheirOwnBoxesSay) {
  HumanoidFigure* figure = nullptr;
  Camera* camera = nullptr;
  Load([&](Scene& s) {
    camera = &s.CreateObject("Camera").AddComponent<Camera>();
    camera->farClipPlane = 40;
    auto controller = std::make_shared<AnimatorController>();
    for (Pose p : {Pose::Run, Pose::Jump, Pose::Dance, Pose::TackleSlide, Pose::Celebrate})
      controller->AddState(std::string(PoseName(p)), p, 1.0f);
    HumanoidBuilder builder;
    builder.controller = controller;
    figure = &builder.Create(s, "Figure");
  });
  Animator* animator = figure->GetComponent<Animator>();
  const char* states[] = {"Run", "Jump", "Dance", "TackleSlide", "Celebrate"};
  int inView = 0, outOfView = 0;
  for (int frame = 0; frame < 600; ++frame) {
    if (frame % 40 == 0) animator->Play(states[(frame / 40) % 5]);
    // Sideways across the left edge of the view and back, nearer and farther, turning.
    float t = static_cast<float>(frame) * 0.05f;
    float z = 8 + 30 * std::fabs(std::sin(t * 0.13f));
    figure->transform().localPosition = {-1.03f * z + 3 * std::sin(t), -1, z};
    figure->transform().localRotation = Quat::Euler({0, 40 * t, 0});
    Step();
    PixelSize size = camera->pixelSize();
    Frustum frustum = Frustum::FromMatrix(
        camera->ProjectionMatrix(static_cast<float>(size.width) / static_cast<float>(size.height)) * camera->ViewMatrix());
    for (Drawable* d : Renderer::For(*engine).drawables()) {
      bool expected = frustum.Intersects(d->WorldBounds());
      ASSERT_EQ(d->isVisible(), expected) << d->gameObject().name << " at frame " << frame;
      (expected ? inView : outOfView) += 1;
    }
  }
  EXPECT_GT(inView, 1000);
  EXPECT_GT(outOfView, 1000);
}

}  // namespace
}  // namespace pr
