#pragma once
// Sets up an instanced crowd's or grass's material when it is created, then goes: the two colours
// mixed per instance, the pace and height of the wave and how far each instance sways. The
// movement itself is the shader's, so thousands of fans cost no game code per frame.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class InstancingScript : public Component {
 public:
  Color Color1 = Color::White();
  Color Color2 = Color::White();
  /// Radians per second of the wave (the sway goes at half this pace).
  float speed = 10;
  /// Metres the wave lifts an instance.
  float height = 0.3f;
  /// Metres of sideways lean per metre above an instance's feet (0: none).
  float sway = 0;

  /// On its own copy of the renderer's material: "Color_01", "Color_02", "Speed", "Height",
  /// "Sway", instanced drawing on; then removes itself.
  void Awake() override;
};

}  // namespace pr
