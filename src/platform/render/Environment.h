#pragma once
// Sky, ambient light and fog of a scene: put one on any object; without one the renderer uses
// these defaults (a clear day).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Environment : public Component {
 public:
  /// Sky gradient drawn behind everything by cameras that clear to the sky.
  Color skyTop{0.28f, 0.52f, 0.86f};
  Color skyHorizon{0.72f, 0.83f, 0.95f};
  /// Below the horizon.
  Color skyGround{0.36f, 0.38f, 0.36f};
  /// Light from the sky (upper hemisphere) and bounced from the ground (lower), added to the sun.
  Color ambientSky{0.42f, 0.46f, 0.55f};
  Color ambientGround{0.22f, 0.21f, 0.18f};
  /// Exponential-squared fog towards the horizon colour; 0 is none. Per metre.
  float fogDensity = 0;
  Color fogColor{0.72f, 0.83f, 0.95f};
};

}  // namespace pr
