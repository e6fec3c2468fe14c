#pragma once
// The sun: a directional light shining along its object's forward, with a soft shadow map. The
// renderer uses the first enabled one; ambient light and the sky come from Environment.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f};
  float intensity = 1.0f;
  bool shadows = true;
  /// Half the side of the square the shadow map covers, metres, centred ahead of the camera.
  float shadowDistance = 60;
  /// Blur radius of shadow edges, in shadow-map texels.
  float shadowSoftness = 1.5f;
  /// 0 … 1: how dark full shadow is (1 leaves only ambient light).
  float shadowStrength = 0.85f;
  /// Shadows cast straight onto flat ground at `groundHeight` instead of through a shadow map:
  /// each caster flattened along the sun onto the ground, darkening what is seen there. Far
  /// cheaper per pixel on a software renderer; no shadow falls on anything but the ground, and
  /// instanced batches cast none. For a scene whose floor is flat and whose sky fills the view
  /// past it.
  bool shadowsOnGround = false;
  float groundHeight = 0;
};

}  // namespace pr
