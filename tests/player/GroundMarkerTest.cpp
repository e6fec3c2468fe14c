// The invader's ring keeps a band a few pixels wide in any window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "player/GroundMarker.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class GroundMarkerTest : public test::EngineFixture, public ::testing::WithParamInterface<PixelSize> {};

TEST_P(GroundMarkerTest, ItsBandSpansAtLeastItsPixelsAndGrowsOnlyWhenItMust) {
  // The window size comes from the renderer, so it is in place before the camera projects
  // anything.
  engine->AddSystem(std::make_unique<NullRenderer>(GetParam()));
  GroundMarker* marker = nullptr;
  Camera* lens = nullptr;
  Load([&](Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    lens = &cam.AddComponent<Camera>();
    lens->fieldOfView = 36;
    cam.transform().localPosition = {0, 36, -52};  // the match's view of the invader
    cam.transform().LookAt({0, 0, 0});
    marker = &s.CreateObject("Ring").AddComponent<GroundMarker>();
  });
  Step();
  // Scaling the ring widens its band as well, so the band's width in the world is the product of
  // the two.
  const float band = marker->bandMetres * marker->transform().localScale.x;
  const Vec3 a = lens->WorldToScreenPoint({0, 0, 0});
  // The camera looks at the origin, so a step along its right keeps the same depth and the pixel
  // distance shows the band's width without foreshortening.
  const Vec3 b = lens->WorldToScreenPoint(lens->transform().right() * band);
  const float pixels = std::hypot(b.x - a.x, b.y - a.y);
  EXPECT_GE(pixels, marker->minBandPixels - 0.01f);
  // Either the scale is untouched because the band was wide enough, or it grew until the band just
  // met its minimum.
  EXPECT_TRUE(marker->transform().localScale.x == 1 || pixels < marker->minBandPixels + 0.01f)
      << "grown no further than it must";
  EXPECT_EQ(marker->transform().localScale.y, 1) << "flat on the grass";
}

INSTANTIATE_TEST_SUITE_P(Windows, GroundMarkerTest,
                         ::testing::Values(PixelSize{1920, 1080}, PixelSize{640, 360}, PixelSize{160, 90}),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in these names,
                           // which gives for example 640x360.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace pr
