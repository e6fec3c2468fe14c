#pragma once
// The root of an interface drawn over the 3D view. Its elements are laid out in canvas units at
// `referenceResolution` and scaled to the window: with matchWidthOrHeight 0 the window's width
// sets the scale, with 1 its height, in between a blend (in log space, so 0.5 treats a wider and
// a taller window alike). Every element of the interface is a descendant of a Canvas object and
// carries a RectTransform; canvases with a higher sortOrder draw on top.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Component.h"

namespace pr {

class GameObject;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0.5f;
  int sortOrder = 0;
  /// Grows whole with the player's text size: at 200 % a 1280×720 window lays it out in 640×360
  /// canvas units, every box, gap and letter twice as large, and its panels arrange themselves
  /// for that smaller room. It grows only while it keeps `leastSize` canvas units (long side, short
  /// side: what its panels need at the least, in a wide window or a tall one); the texts take what
  /// is left of the text size in their boxes' spare room.
  bool growsWithText = false;
  Vec2 leastSize{360, 360};

  /// How much the canvas grows in that window at `textSize` (1: not at all).
  float ZoomFor(PixelSize screen, float textSize) const;
  /// Screen pixels per canvas unit in a window of `screen` pixels, at the player's text size.
  float ScaleFor(PixelSize screen, float textSize) const;
  /// The canvas's own size in canvas units in that window.
  Vec2 SizeFor(PixelSize screen, float textSize) const;

  /// The canvas `object` is drawn on: its own, or the nearest of its parents'.
  static Canvas* Of(const GameObject& object);

  /// Every enabled canvas on an active object, in the order they became so.
  static const std::vector<Canvas*>& Active();
  void OnEnable() override;
  void OnDisable() override;
};

/// Fades and shuts a whole branch of the interface: alpha multiplies every graphic below it;
/// with interactable or blocksRaycasts off, nothing below it takes pointer events.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace pr
