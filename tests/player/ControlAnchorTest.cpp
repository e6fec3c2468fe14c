/*
 * Checks that a world object is held exactly behind a screen element and spans its width, before
 * and after the camera moves. The fixture builds a 1280 by 720 view, an image anchored bottom left
 * and an anchor that ties it to the lens. The helper projects the anchor's position back through
 * the lens and compares it with the element's screen rectangle. A separate test checks the depth
 * formula by itself, without a scene.
 */
#include "player/ControlAnchor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class ControlAnchorTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine->AddSystem(std::make_unique<NullRenderer>(PixelSize{1280, 720}));
    UiSystem::For(*engine);
    Load([this](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.transform().localPosition = {0, 30, -50};
      cam.transform().SetLocalEulerAngles({29, 0, 0});
      lens = &cam.AddComponent<Camera>();
      lens->fieldOfView = 36;
      GameObject& canvas = widgets::AddCanvas(s);
      GameObject& stick =
          widgets::AddImage(canvas.transform(), "Stick", Anchor::BottomLeft, {56, -56}, {250, 250}, Sprite{}, Color::White());
      rect = stick.GetComponent<RectTransform>();
      GameObject& pad = s.CreateObject("Pad");
      anchor = &pad.AddComponent<ControlAnchor>();
      anchor->camera = lens;
      anchor->over = rect;
      anchor->worldWidth = 1.6f;
    });
  }

  /// The target shows at the element's centre and spans its width, as seen through the lens.
  void ExpectUnderTheElement(const char* when) {
    const Rect& r = rect->screenRect();
    // ASSERT leaves only this helper, so the calling test carries on after a failure.
    ASSERT_GT(r.width, 0) << when;
    const Vec3 at = anchor->transform().position();
    const Vec3 seen = lens->WorldToScreenPoint(at);
    EXPECT_NEAR(seen.x, r.x + r.width / 2, 1) << when;
    EXPECT_NEAR(seen.y, r.y + r.height / 2, 1) << when;
    // 0.8 is half of the worldWidth of 1.6, stepped along the camera's right so that the depth
    // stays the same. Doubling the projected half gives the full width and doubles the pixel error
    // with it.
    const Vec3 edge = lens->WorldToScreenPoint(at + lens->transform().right() * 0.8f);
    EXPECT_NEAR(2 * (edge.x - seen.x), r.width, 2) << when << ": the element's width is worldWidth across";
  }

  Camera* lens = nullptr;
  RectTransform* rect = nullptr;
  ControlAnchor* anchor = nullptr;
};

TEST_F(ControlAnchorTest, HoldsItsTargetUnderTheElementAsTheCameraMoves) {
  Step(2);
  ExpectUnderTheElement("at rest");
  lens->transform().localPosition = {12, 24, -40};
  lens->transform().SetLocalEulerAngles({35, -20, 0});
  Step();
  ExpectUnderTheElement("after the camera moved");
}

TEST(ControlAnchorDepth, IsWhereThePixelsSpanTheMetres) {
  struct Case {
    float pixels, metres, fov, height;
  };
  for (Case c : {Case{250, 1.6f, 36, 720}, Case{180, 1.3f, 60, 1080}, Case{90, 1.6f, 36, 720}}) {
    const float depth = ControlAnchor::DepthFor(c.pixels, c.metres, c.fov, c.height);
    // The formula run backwards: 1.6 m over 250 of 720 px means the screen spans 4.608 m there,
    // which at 36 degrees is about 7.09 m away.
    const float seenHeight = 2 * depth * std::tan(c.fov * 0.5f * kDeg2Rad);  // metres the screen spans there
    EXPECT_NEAR(seenHeight * c.pixels / c.height, c.metres, 1e-4f) << c.pixels << " px";
  }
}

}  // namespace
}  // namespace pr
