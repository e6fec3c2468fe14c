#pragma once
// The ring on the grass under the invader: it marks him however small the window. Where the ring's
// band would be narrower on screen than `minBandPixels`, the ring is scaled up until it is not.
#include "platform/scene/Component.h"

namespace pr {

class GroundMarker : public Component {
 public:
  /// Metres across the ring's band at scale 1 (as its mesh is built).
  float bandMetres = 0.25f;
  /// Pixels the band spans at least.
  float minBandPixels = 2.5f;

  /// The scale that makes a band of `bandMetres` span `minBandPixels` where one metre spans
  /// `pixelsPerMetre` pixels; never below 1.
  static float ScaleFor(float bandMetres, float minBandPixels, float pixelsPerMetre);

  /// After the camera has moved for this frame.
  void LateUpdate() override;
};

}  // namespace pr
