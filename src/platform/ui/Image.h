#pragma once
// A sprite (or a plain colour) filling its rectangle: stretched, sliced (borders kept, middle
// stretched) or filled part way (progress fills, from the left or from the bottom).
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace pr {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Filled: the part shown, 0 … 1, from the left (horizontal) or the bottom (vertical).
  float fillAmount = 1;
  /// Sliced: canvas units per sprite border pixel.
  float borderScale = 1;
  /// Simple: keep the sprite's aspect, centred in the rectangle.
  bool preserveAspect = false;

  void Draw(UiDrawList& list, const RectTransform& rect, float groupAlpha) override;

 private:
  void DrawSliced(UiDrawList& list, const Rect& r, Vec2 pixelScale, Color c) const;
};

}  // namespace pr
