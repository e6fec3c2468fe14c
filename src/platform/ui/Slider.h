#pragma once
// A bar that shows a value, used as a progress bar: the fill's right edge follows the value
// (it is not dragged by the player). Set `value`; the interface moves the fill at each layout.
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace pr {

class Slider : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  /// The fill; its anchors are set from the value (it stretches inside its parent).
  Ref<RectTransform> fillRect;
  /// Optional knob placed at the fill's end.
  Ref<RectTransform> handleRect;

  /// The value as 0 … 1 between minValue and maxValue.
  float normalizedValue() const;
  /// Moves the fill and handle to the value (the interface calls this before each layout).
  void ApplyToFill();
};

}  // namespace pr
