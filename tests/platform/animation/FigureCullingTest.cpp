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
    figure->Settle();  // the truth is the pose of this frame, whether the renderer needed it or not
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

// The limbs' turns wait for a reader; whenever that comes, they are exactly what writing them
// every frame gives.
TEST_F(FigureCulling, PartsReadLateShowTheSamePoseAsPartsReadEveryFrame) {
  HumanoidFigure* everyFrame = nullptr;
  HumanoidFigure* late = nullptr;
  Load([&](Scene& s) {
    s.CreateObject("Camera").AddComponent<Camera>();
    auto controller = std::make_shared<AnimatorController>();
    for (Pose p : {Pose::Run, Pose::Dance, Pose::FallAndLie})
      controller->AddState(std::string(PoseName(p)), p, 1.0f);
    HumanoidBuilder builder;
    builder.controller = controller;
    everyFrame = &builder.Create(s, "EveryFrame");
    late = &builder.Create(s, "Late");
  });
  auto turns = [](HumanoidFigure* f) {
    std::vector<Quat> q;
    for (int i = 0; i < kHumanoidPartCount; ++i) q.push_back(f->part(static_cast<HumanoidPart>(i))->localRotation);
    return q;
  };
  const char* states[] = {"Run", "Dance", "FallAndLie"};
  for (int frame = 0; frame < 90; ++frame) {
    for (HumanoidFigure* f : {everyFrame, late}) {
      if (frame % 30 == 0) f->GetComponent<Animator>()->Play(states[frame / 30]);
      f->transform().localPosition = {0, 0, 5 + 0.1f * static_cast<float>(frame)};
    }
    Step();
    turns(everyFrame);
    if (frame % 29 == 28) {
      EXPECT_EQ(turns(late), turns(everyFrame)) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace pr
