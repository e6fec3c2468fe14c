#pragma once
// Base of every component that puts something on screen (mesh renderers, instanced batches,
// particle systems, 3D texts). While enabled on an active object it is registered with the
// engine's renderer, which draws it and reports when it comes into or leaves every camera's view
// (OnBecameVisible / OnBecameInvisible on all components of its object).
#include <cstddef>
#include <cstdint>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class MeshRenderer;
class Renderer;

class Drawable : public Component {
 public:
  /// Box around what it draws, in world space; an empty-sized box at the object when nothing.
  virtual Bounds WorldBounds() const = 0;
  /// The box in the object's own space whose move by the world pose WorldBounds is, when it is
  /// one (false when the world box is made otherwise): the renderer then keeps the world box
  /// until either changes, and can cull the drawable with its cull group.
  virtual bool LocalBounds(Bounds& /*out*/) const { return false; }
  /// In view of at least one camera at the last rendered frame. A headless renderer works this
  /// out each frame only for objects with a visibility hook; for others, when first asked after a
  /// frame, from the pose the drawable has then and the cameras as that frame had them.
  bool isVisible() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  Renderer* renderer_ = nullptr;
  bool visible_ = false;
  bool watched_ = false;            // its object had a visibility hook at the last frame (headless)
  std::uint64_t visibleFrame_ = 0;  // unwatched: the frame visible_ was worked out for (headless)
  // Kept by the renderer: the place in its list, the mesh renderer this is (or null), and the
  // world box with the pose and local box it was made from.
  std::size_t index_ = 0;
  const MeshRenderer* mesh_ = nullptr;
  std::uint64_t boundsStamp_ = 0;
  Bounds boundsLocal_, boundsWorld_;
};

}  // namespace pr
