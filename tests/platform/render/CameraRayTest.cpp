// The camera's screen-point ray and its inverse, headless with the null renderer.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "support/EngineFixture.h"

namespace pr {
namespace {

class CameraRay : public test::EngineFixture {
 protected:
  Camera& MakeCamera(Vec3 position, Vec3 target) {
    // The renderer supplies the 800 by 600 screen that the pixel coordinates in these tests rely
    // on. A test calls this once, since each call adds another renderer.
    engine->AddSystem(std::make_unique<NullRenderer>(PixelSize{800, 600}));
    Camera* made = nullptr;
    Load([&](Scene& scene) {
      GameObject& o = scene.CreateObject("Camera");
      o.transform().localPosition = position;
      // LookAt turns the camera from where it stands, so the position has to be set first.
      o.transform().LookAt(target);
      made = &o.AddComponent<Camera>();
      made->nearClipPlane = 0.5f;
      made->farClipPlane = 100;
    });
    return *made;
  }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraRay, CentrePixelLooksAlongForwardFromTheNearPlane) {
  Camera& cam = MakeCamera({1, 2, 3}, {1, 2, 13});
  Ray ray = cam.ScreenPointToRay({400, 300});
  ExpectNear(ray.direction, {0, 0, 1});
  // The origin is the camera's z of 3 plus the near distance of 0.5, not the camera's own
  // position.
  ExpectNear(ray.origin, {1, 2, 3.5f});
}

// With a vertical field of 90 degrees the far plane at 100 is 100 high either way from the centre,
// and 100 * 800 / 600 = 133.333 wide either way.
TEST_F(CameraRay, RayEndsOnTheFarPlaneUnderThePixel) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 10});
  cam.fieldOfView = 90;  // half height of the far plane = far distance
  struct Case {
    Vec2 pixel;
    Vec3 farPoint;
  };
  // Top-left origin, y down; aspect 4:3.
  const Case cases[] = {{{0, 0}, {-133.333f, 100, 100}},
                        {{800, 600}, {133.333f, -100, 100}},
                        {{400, 0}, {0, 100, 100}},
                        {{800, 300}, {133.333f, 0, 100}}};
  for (const Case& c : cases) {
    Ray ray = cam.ScreenPointToRay(c.pixel);
    // Measured from the ray's origin on the near plane. That point, the camera and the far point
    // share one line, so the direction is the same as from the camera.
    Vec3 expected = (c.farPoint - ray.origin).Normalized();
    ExpectNear(ray.direction, expected);
    EXPECT_NEAR(Dot(ray.origin, Vec3::Forward()), 0.5f, 1e-3f) << "starts on the near plane";
  }
}

TEST_F(CameraRay, WorldToScreenPointInvertsTheRay) {
  Camera& cam = MakeCamera({5, 8, -10}, {0, 0, 5});
  // The pixels are mostly off centre and not symmetric, so a swapped or mirrored axis cannot
  // cancel out on the way back.
  for (Vec2 pixel : {Vec2{10, 20}, Vec2{400, 300}, Vec2{790, 590}, Vec2{123, 456}}) {
    Ray ray = cam.ScreenPointToRay(pixel);
    Vec3 screen = cam.WorldToScreenPoint(ray.At(20));
    EXPECT_NEAR(screen.x, pixel.x, 0.05f);
    EXPECT_NEAR(screen.y, pixel.y, 0.05f);
    EXPECT_GT(screen.z, 0);
  }
}

TEST_F(CameraRay, ViewportFollowsTheRenderTargetAndTheScreen) {
  Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
  EXPECT_EQ(cam.pixelSize(), (PixelSize{800, 600}));
  // The target overrides the screen: 64 / 32 gives an aspect of 2, where the screen's would be
  // 1.33.
  cam.targetTexture = RenderTarget::Create(64, 32);
  EXPECT_EQ(cam.pixelSize(), (PixelSize{64, 32}));
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
}

TEST_F(CameraRay, MainCameraPrefersTheMainCameraTag) {
  engine->AddSystem(std::make_unique<NullRenderer>());
  Load([](Scene& scene) {
    // The untagged camera is created first, so creation order alone would pick the wrong one. Once
    // the tagged camera is inactive, this one has to take over.
    scene.CreateObject("Other").AddComponent<Camera>();
    GameObject& main = scene.CreateObject("Main");
    main.tag = "MainCamera";
    main.AddComponent<Camera>();
  });
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->gameObject().name, "Main");
  Find("Main")->SetActive(false);
  EXPECT_EQ(Camera::main()->gameObject().name, "Other");
}

}  // namespace
}  // namespace pr
