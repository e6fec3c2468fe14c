/*
 * Each LateUpdate turns the element's screen width into a depth, then places this object there on
 * the ray through the element's centre, facing as the lens does.
 */
#include "player/ControlAnchor.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace pr {

// With a 90 degree view 1000 pixels high, 200 pixels span 1.6 metres at depth 4.
float ControlAnchor::DepthFor(float pixelWidth, float worldWidth, float fieldOfViewDegrees, float screenHeight) {
  const float metresPerPixelAtOne = 2 * std::tan(fieldOfViewDegrees * 0.5f * kDeg2Rad) / screenHeight;
  return worldWidth / (pixelWidth * metresPerPixelAtOne);
}

void ControlAnchor::LateUpdate() {
  const Camera* cam = camera.get();
  const RectTransform* rect = over.get();
  if (!cam || !rect) return;
  const Rect& r = rect->screenRect();
  const PixelSize screen = cam->pixelSize();
  if (r.width <= 0 || screen.height <= 0) return;
  const float depth = DepthFor(r.width, worldWidth, cam->fieldOfView, static_cast<float>(screen.height));
  const Ray ray = cam->ScreenPointToRay({r.x + r.width / 2, r.y + r.height / 2});
  const Transform& lens = cam->transform();
  const float along = Dot(ray.direction, lens.forward());
  if (along <= 1e-4f) return;
  // Depth runs along the lens's forward axis, so a slanted ray must go further.
  transform().SetPosition(lens.position() + ray.direction * (depth / along));
  transform().SetRotation(lens.rotation());
}

}  // namespace pr
