// Drawn for real: the interface's text lands inside its rectangle on screen.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"
#include "support/GlScreen.h"

namespace pr {
namespace {

class InterfaceGl : public test::EngineFixture {};

TEST_F(InterfaceGl, TextPixelsLieInsideTheTextsRectangle) {
  std::string why;
  GlRenderer* renderer = test::AttachGlRenderer(*engine, 640, 360, why);
  if (!renderer) GTEST_SKIP() << why;
  UiSystem::For(*engine);

  RectTransform* rect = nullptr;
  Load([&](Scene& s) {
    Camera& camera = s.CreateObject("Camera").AddComponent<Camera>();
    camera.clearFlags = CameraClear::SolidColor;
    camera.backgroundColor = Color::Black();
    // The canvas has the size of the screen, so one unit is one pixel and the label's rectangle
    // can be compared with pixel positions directly.
    GameObject& canvas = widgets::AddCanvas(s, "Canvas", {640, 360});
    rect = widgets::AddText(canvas.transform(), "Label", Anchor::TopLeft, {120, 100}, {400, 90}, "Привет, Play!", 44,
                            Color::White(), TextAnchor::MiddleCenter)
               .GetComponent<RectTransform>();
  });
  Step(2);
  std::shared_ptr<Texture> shot = renderer->CaptureScreen();
  ASSERT_EQ(shot->width(), 640);
  Rect r = rect->screenRect();
  int inside = 0, outside = 0;
  for (int y = 0; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x) {
      Color c = shot->GetPixel(x, y);
      // The background is black and the text white, so half of the full sum of 3 separates letters
      // from background; dimmer edge pixels are not counted on either side.
      if (c.r + c.g + c.b < 1.5f) continue;
      // Tests the middle of the pixel, so that one on the border is not counted by its corner.
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      (r.Contains(fx, fy) ? inside : outside) += 1;
    }
  // Without this a blank screen would pass, as it has no bright pixels outside either.
  EXPECT_GT(inside, 400) << "text missing";
  EXPECT_EQ(outside, 0) << "text outside its rectangle";
}

}  // namespace
}  // namespace pr
