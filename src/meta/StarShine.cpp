/*
 * Derives scale and alpha afresh from the age each frame: by default, halfway through, the scale
 * is 1.7 and the alpha 0.4; at the end the object is destroyed.
 */
#include "meta/StarShine.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace pr {

void StarShine::Update() {
  age_ += Time::UnscaledDelta();
  const float t = std::min(age_ / duration, 1.0f);
  transform().localScale = Vec3::One() * (1 + (growTo - 1) * t);
  if (auto* image = gameObject().GetComponent<Image>()) image->color.a = 0.8f * (1 - t);
  if (t >= 1) gameObject().scene().Destroy(gameObject());
}

}  // namespace pr
