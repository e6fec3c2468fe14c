// A figure's parts are culled as a group; what they report must still be what each part's own
// box says, as the figure runs through poses across the edge of the view and back.
#include <gtest/gtest.h>

#include <cmath>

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

class HeadWatcher : public Component {
 public:
  void OnBecameVisible() override { seen = true; }
  void OnBecameInvisible() override { seen = false; }
  bool seen = false;
};

// Headless, an unwatched figure's pose waits for a reader; a watched part's reports must still
// follow every rise and fall of the hips, here a head jumping out over the top of the view and back
// in, the view's edge a little or well above the standing head. The truth is read off a twin
// jumping alongside on the other side of the view's middle: reading it leaves the watched one be.
TEST_F(FigureCulling, AWatchedPartFollowsThePoseOfEveryFrame) {
  for (float gap : {0.1f, 0.6f, 1.2f, 1.8f, 2.4f}) {
    SCOPED_TRACE("edge " + std::to_string(gap) + " m over the head");
    HumanoidFigure* figures[2] = {};
    HeadWatcher* watcher = nullptr;
    Camera* camera = nullptr;
    Load([&](Scene& s) {
      camera = &s.CreateObject("Camera").AddComponent<Camera>();
      auto controller = std::make_shared<AnimatorController>();
      controller->AddState("Idle", Pose::Idle, 1.0f);
      controller->AddState("Jump", Pose::Jump, 0.6f);
      HumanoidBuilder builder;
      builder.controller = controller;
      for (HumanoidFigure*& f : figures) {
        f = &builder.Create(s, "Figure");
        f->jumpHeight = 3.5f;  // higher than any in the game: the head clears the edge wherever it is
      }
      watcher = &figures[0]->part(HumanoidPart::Head)->gameObject().AddComponent<HeadWatcher>();
    });
    HumanoidFigure& twin = *figures[1];
    const Drawable* twinHead = twin.part(HumanoidPart::Head)->gameObject().GetComponent<Drawable>();
    const float edge = 10 * std::tan(camera->fieldOfView * 0.5f * kDeg2Rad);  // the top of the view, 10 m on
    for (float side : {1.0f, -1.0f}) {
      HumanoidFigure& f = *figures[side > 0 ? 0 : 1];
      f.transform().localPosition = {side, edge - gap - twinHead->WorldBounds().max.y, 10};
    }
    int changes = 0;
    bool was = true;
    for (int frame = 0; frame < 120; ++frame) {
      if (frame % 30 == 0)
        for (HumanoidFigure* f : figures) f->GetComponent<Animator>()->Play("Jump");
      Step();
      if (watcher->seen != was) ++changes;
      was = watcher->seen;
      twin.Settle();
      PixelSize size = camera->pixelSize();
      Frustum frustum = Frustum::FromMatrix(camera->ProjectionMatrix(static_cast<float>(size.width) /
                                                                     static_cast<float>(size.height)) *
                                            camera->ViewMatrix());
      ASSERT_EQ(watcher->seen, frustum.Intersects(twinHead->WorldBounds())) << "frame " << frame;
    }
    EXPECT_GE(changes, 4) << "the head left the view and came back with each jump";
  }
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
