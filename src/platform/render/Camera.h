#pragma once
// A view of the scene from its object's transform, looking along the object's forward (+z) with
// its up (+y). It draws to the window, or into `targetTexture` when that is set.
#include <memory>

#include "platform/math/Math.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace pr {

class Renderer;

enum class CameraClear {
  /// The environment's sky gradient.
  Sky,
  /// `backgroundColor`.
  SolidColor,
  /// Keeps what earlier cameras drew; clears depth only.
  DepthOnly,
};

class Camera : public Component {
 public:
  /// Vertical field of view, degrees.
  float fieldOfView = 60;
  /// Clip planes, metres from the camera.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  CameraClear clearFlags = CameraClear::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f};
  /// Cameras draw in rising depth order; a later one draws over an earlier one.
  int depth = 0;
  /// Off-screen target; null draws to the window.
  std::shared_ptr<RenderTarget> targetTexture;

  /// The first enabled camera tagged "MainCamera", else the first enabled one drawing to the
  /// window; null when there is none.
  static Camera* main();

  /// Pixel size of what it draws to: its target, or the renderer's screen (1280 × 720 without one).
  PixelSize pixelSize() const;
  float aspect() const;
  /// The ray from the near plane to the far plane through a screen pixel (origin top-left, y
  /// down): it starts on the near plane and points at the far plane's point under the pixel.
  Ray ScreenPointToRay(Vec2 pixel) const;
  /// The same for an explicit viewport size.
  Ray ScreenPointToRay(Vec2 pixel, PixelSize viewport) const;
  /// Pixel position of a world point (x, y) and its distance along the view direction (z, metres;
  /// negative behind the camera).
  Vec3 WorldToScreenPoint(Vec3 world) const;

  /// World to view (OpenGL view space: x right, y up, looking along −z).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ProjectionMatrix(float aspectRatio) const;

  /// Renders this camera once, now, into its target (or the window's picture), for pictures
  /// taken outside the frame; visibility reports do not change.
  void Render();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Renderer* renderer_ = nullptr;
};

}  // namespace pr
