/*
 * Play rewinds the age and activates the object; Update then advances the age, has Place set each
 * child from the elapsed fraction, and deactivates the object when the time runs out. age_ starts
 * huge, so nothing plays before the first Play.
 */
#include "meta/StarSpark.h"

#include <cmath>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pr {

void StarSpark::Play() {
  age_ = 0;
  gameObject().SetActive(true);
  Place(0);
}

void StarSpark::Place(float t) {
  const auto& children = transform().children();
  const float n = static_cast<float>(children.size());
  for (std::size_t k = 0; k < children.size(); ++k) {
    GameObject& spark = children[k]->gameObject();
    // Sparks share the circle evenly: with 4 children the angles are 0, 90, 180 and 270 degrees.
    const float a = 2 * kPi * static_cast<float>(k) / std::max(n, 1.0f);
    const float out = reach * (1 - (1 - t) * (1 - t));  // fast, then slowing
    if (auto* r = spark.GetComponent<RectTransform>()) r->anchoredPosition = {out * std::cos(a), out * std::sin(a)};
    if (auto* image = spark.GetComponent<Image>()) image->color.a = 1 - t;
  }
}

void StarSpark::Update() {
  if (!playing()) return;
  age_ += Time::UnscaledDelta();
  if (!playing()) {
    gameObject().SetActive(false);
    return;
  }
  Place(age_ / duration);
}

}  // namespace pr
