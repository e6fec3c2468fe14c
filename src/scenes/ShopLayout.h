#pragma once
// Arranges the hat shop's interface for the room its canvas has: the full arrangement in a large
// canvas; in a short one (large text sizes in a wide window) the title moves into the top bar
// beside the money and the way back under it; in a narrow one the title, the way back and the
// key hint stack under the top bar and the counter closes up round its button.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {
class Canvas;
class RectTransform;
}  // namespace pr

namespace pr::scenes {

class ShopLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<RectTransform> cash, title, counter, hatName, price, previous, next, buy, equip, worn, wornBadge, unEquip, notice,
      back, keys;

  enum class Arrangement { Full, Short, Narrow };
  static Arrangement For(Vec2 canvasSize);

  void LateUpdate() override;
  /// Places every part for a canvas of `canvasSize` units.
  void Arrange(Vec2 canvasSize);

 private:
  Vec2 arrangedFor_;
};

}  // namespace pr::scenes
