#pragma once
// Base of every component that puts something on screen (mesh renderers, instanced batches,
// particle systems, 3D texts). While enabled on an active object it is registered with the
// engine's renderer, which draws it and reports when it comes into or leaves every camera's view
// (OnBecameVisible / OnBecameInvisible on all components of its object).
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Renderer;

class Drawable : public Component {
 public:
  /// Box around what it draws, in world space; an empty-sized box at the object when nothing.
  virtual Bounds WorldBounds() const = 0;
  /// In view of at least one camera at the last rendered frame.
  bool isVisible() const { return visible_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
  bool visible_ = false;
};

}  // namespace pr
