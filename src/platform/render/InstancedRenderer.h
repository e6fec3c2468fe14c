#pragma once
// One mesh drawn many times in one draw call: spectators, seats, money. Instances are placed in
// the object's local space, each with its own position, rotation, scale and colour (the colour
// multiplies the material's). Moving the object is free; changing instances rebuilds the batch
// (the GL renderer bakes it into one mesh, which a software renderer draws far faster than
// thousands of instances), so change them seldom and keep meshes small (a Quad or Box).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace pr {

struct MeshInstance {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  Color color = Color::White();
};

class InstancedRenderer : public Drawable {
 public:
  InstancedRenderer() = default;
  InstancedRenderer(std::shared_ptr<const Mesh> m, std::shared_ptr<Material> mat)
      : mesh(std::move(m)), material(std::move(mat)) {}

  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material;
  bool castShadows = true;
  /// Beyond `farDistance` metres from the camera (0: never) only the mesh's first `farTriangles`
  /// triangles are drawn of each instance: build the mesh with the faces that still show from
  /// afar first. Thousands of instances far away are worth half their triangles.
  float farDistance = 0;
  int farTriangles = 0;
  /// And beyond `farthestDistance` (0: never) only the first `farthestTriangles` of those.
  float farthestDistance = 0;
  int farthestTriangles = 0;

  void Add(const MeshInstance& instance);
  void Set(std::size_t index, const MeshInstance& instance);
  void SetAll(std::vector<MeshInstance> instances);
  void Clear();
  const std::vector<MeshInstance>& instances() const { return instances_; }
  std::size_t count() const { return instances_.size(); }

  Bounds WorldBounds() const override;
  /// Bumped by every change, for a renderer's upload cache.
  std::uint64_t version() const { return version_; }

 private:
  void Changed();
  std::vector<MeshInstance> instances_;
  mutable Bounds localBounds_;
  mutable bool boundsDirty_ = true;
  std::uint64_t version_ = 1;
};

}  // namespace pr
