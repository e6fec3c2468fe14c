/*
 * Gives a renderer its own material copy on demand, works out its world box and sets the
 * show-through colour for a whole figure.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/BoundsMath.h"

namespace pr {

Material& MeshRenderer::MaterialInstance() {
  if (!material) material = std::make_shared<Material>();
  if (!ownsMaterial_) {
    material = material->Clone();
    ownsMaterial_ = true;
  }
  return *material;
}

Bounds MeshRenderer::WorldBounds() const {
  // Without a mesh the box shrinks to a point at the object's position.
  if (!mesh) {
    Vec3 p = transform().position();
    return {p, p};
  }
  return TransformBounds(transform().LocalToWorld(), mesh->bounds());
}

void ShowThrough(GameObject& root, Color color) {
  for (MeshRenderer* mr : root.GetComponentsInChildren<MeshRenderer>(true)) mr->showThrough = color;
}

}  // namespace pr
