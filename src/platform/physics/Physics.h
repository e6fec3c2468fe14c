#pragma once
// Scene queries and the layer collision matrix of the current engine's physics world.
// Queries see every collider where its transform is now; triggers count unless asked otherwise.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Contacts.h"

namespace pr {

class Collider;

/// A layer mask: bit n set means layer n (GameObject::layer) takes part.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr int kLayerCount = 32;
constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

/// A static solid collider as a world-space oriented box (spheres and capsules give the box around
/// them), for baking navigation.
struct SolidBox {
  Vec3 center;
  Quat rotation;
  Vec3 halfExtents;
  int layer = 0;
  const Collider* collider = nullptr;
  /// Corner i (0 … 7): bit 0 picks +x, bit 1 +y, bit 2 +z.
  Vec3 Corner(int i) const;
  Bounds WorldBounds() const;
};

class Physics {
 public:
  /// Colliders on layers `a` and `b` pass through each other (and raise no contacts) when ignored.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  /// Metres per second².
  static Vec3 gravity();
  static void SetGravity(Vec3 metresPerSecondSquared);

  /// Every collider touching the sphere, in a fixed order.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask layerMask = kAllLayers,
                                              bool hitTriggers = true);
  /// The first collider along the ray within `maxDistance` metres; fills `hit` when given.
  static bool Raycast(const Ray& ray, float maxDistance = kInfiniteDistance, LayerMask layerMask = kAllLayers,
                      RaycastHit* hit = nullptr, bool hitTriggers = true);
  /// Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfiniteDistance,
                                            LayerMask layerMask = kAllLayers, bool hitTriggers = true);

  /// Brings every collider to where its transform is now (queries do this themselves).
  static void SyncTransforms();

  /// The static solid colliders (no rigid body, no trigger, no mover) of the current world, in a
  /// fixed order. Safe to call from a subsystem hook; empty when there is no world yet.
  static std::vector<SolidBox> StaticSolidBoxes(LayerMask layerMask = kAllLayers);
  /// The same as triangles: three indices per triangle into `vertices`, counter-clockwise seen
  /// from outside. Appends to both lists.
  static void StaticSolidTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices,
                                   LayerMask layerMask = kAllLayers);
};

}  // namespace pr
