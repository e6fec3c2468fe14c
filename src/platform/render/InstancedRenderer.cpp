/*
 * Edits to the instance list all pass through Changed, which only marks the bounds stale, so a run
 * of edits costs one refit at the next WorldBounds call.
 */
#include "platform/render/InstancedRenderer.h"

#include "platform/render/BoundsMath.h"

namespace pr {

void InstancedRenderer::Add(const MeshInstance& instance) {
  instances_.push_back(instance);
  Changed();
}

void InstancedRenderer::Set(std::size_t index, const MeshInstance& instance) {
  // An index past the end changes nothing, and the version stays put, so no batch is rebuilt.
  if (index >= instances_.size()) return;
  instances_[index] = instance;
  Changed();
}

void InstancedRenderer::SetAll(std::vector<MeshInstance> instances) {
  instances_ = std::move(instances);
  Changed();
}

void InstancedRenderer::Clear() {
  instances_.clear();
  Changed();
}

void InstancedRenderer::Changed() {
  ++version_;
  boundsDirty_ = true;
}

Bounds InstancedRenderer::WorldBounds() const {
  if (boundsDirty_) {
    localBounds_ = EmptyBounds();
    Bounds meshBounds = mesh ? mesh->bounds() : Bounds{};
    for (const MeshInstance& i : instances_)
      Encapsulate(localBounds_, TransformBounds(Mat4::TRS(i.position, i.rotation, i.scale), meshBounds));
    boundsDirty_ = false;
  }
  // With no instances the box is still empty and goes back without being transformed.
  if (IsEmpty(localBounds_)) return localBounds_;
  return TransformBounds(transform().LocalToWorld(), localBounds_);
}

}  // namespace pr
