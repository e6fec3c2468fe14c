#pragma once
// Draws one mesh with one material at its object's transform.
#include <memory>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pr {

class MeshRenderer : public Drawable {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<const Mesh> mesh;
  /// Shared with other renderers; see MaterialInstance().
  std::shared_ptr<Material> material;
  bool castShadows = true;
  bool receiveShadows = true;
  /// A coarser stand-in drawn into the shadow map instead of `mesh` (null: the mesh itself), for
  /// parts whose shadow is a few texels across.
  std::shared_ptr<const Mesh> shadowMesh;
  /// Drawn in view instead of `mesh` once the renderer is more than `farDistance` metres from
  /// the camera (0: never); an empty mesh draws nothing there. The shadow is kept.
  std::shared_ptr<const Mesh> farMesh;
  float farDistance = 0;
  /// Where other opaque things stand between it and the camera, it shows through them as a flat
  /// silhouette in this colour, blended by its alpha; alpha 0 (the default): it stays hidden.
  /// For a figure that must never be lost from sight. Opaque materials only.
  Color showThrough = Color::Clear();

  /// This renderer's own material: copied from the shared one on first call, then kept.
  Material& MaterialInstance();

  Bounds WorldBounds() const override;

 private:
  bool ownsMaterial_ = false;
};

/// Sets `showThrough` on every mesh renderer on `root` and under it (a whole figure).
void ShowThrough(GameObject& root, Color color);

}  // namespace pr
