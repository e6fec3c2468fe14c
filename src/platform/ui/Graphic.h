#pragma once
// Something the interface draws in its RectTransform's rectangle: an Image or a Text.
#include "platform/render/UiDrawList.h"
#include "platform/scene/Component.h"

namespace pr {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Takes pointer events (and blocks them from what lies below).
  bool raycastTarget = true;

  /// Multiplies `color`; buttons tint their graphic here, so the game's colour stays its own.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  /// The colour drawn: color × tint, alpha also × `groupAlpha`.
  Color DrawColor(float groupAlpha = 1) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
  }

  /// Adds this graphic to the frame's list.
  virtual void Draw(UiDrawList& list, const RectTransform& rect, float groupAlpha) = 0;

 private:
  Color tint_ = Color::White();
};

}  // namespace pr
