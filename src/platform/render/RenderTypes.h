#pragma once
// Small value types shared by the renderer, the interface and the window. Screen pixels have
// their origin at the top-left corner of the window, x to the right, y down.
namespace pr {

/// A size in whole pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
};

/// A rectangle in pixels (or in texture coordinates 0 … 1): top-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const Rect&) const = default;
  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }
  constexpr bool Contains(float px, float py) const {
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

}  // namespace pr
