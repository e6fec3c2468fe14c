#pragma once
// Dresses the character it sits on with the worn hat ("CurItem"), once, when it is created. Hat 1
// also brings its snow. A saved number outside the list shows no hat.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace pr {

class ItemsSelecter : public Component {
 public:
  /// The hat models on the character, by hat number, all hidden in the scene.
  std::vector<Ref<GameObject>> items;
  /// The snow effect of hat 1 and its wider fall in the camera's view.
  Ref<GameObject> snow;
  Ref<GameObject> snowPlayerCamera;

  static constexpr int kSnowHat = 1;

  /// When created: shows the worn hat.
  void Awake() override;
};

}  // namespace pr
