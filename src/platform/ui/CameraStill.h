#pragma once
// A still camera's view shown as a picture behind the interface: the scene is drawn once (again
// when the window changes size) and the camera is then switched off, so a menu over a detailed,
// unmoving backdrop costs only its interface each frame. Sits on a full-window Image, which stays
// hidden until the picture is taken. Headless nothing is drawn, so nothing is taken.
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"

namespace pr {

class CameraStill : public Component {
 public:
  Ref<Camera> camera;

  /// A picture is showing.
  bool taken() const { return taken_; }

  void Awake() override;
  /// After every update: takes the picture when there is none for this window size.
  void LateUpdate() override;

 private:
  bool taken_ = false;
  PixelSize size_;
};

}  // namespace pr
