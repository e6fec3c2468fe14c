#pragma once
// A screen the camera looks through while the player stands behind it: its trigger volume covers
// the ground the screen hides, and while "Player" is inside the screen's colour turns see-through.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class MeshRenderer;

class ScreenAlpha : public Component {
 public:
  /// The screen: an object with a mesh renderer (scene).
  Ref<GameObject> screen;
  /// Alpha while the player is behind it.
  static constexpr float kSeeThrough = 0.4f;

  /// Takes the screen's renderer and its colour as they are now.
  void Start() override;
  /// "Player" came in / went out: alpha 0.4 / 1, the colour otherwise as taken at the start.
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  const Color& color() const { return color_; }

 private:
  void SetAlpha(float alpha);
  Ref<MeshRenderer> m_;
  Color color_ = Color::White();
};

}  // namespace pr
