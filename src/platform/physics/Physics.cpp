/*
 * Forwards queries and settings to the physics world of the current engine. Queries go through
 * CurrentWorld and give an empty or default answer when there is no world. Changes to gravity and
 * to ignored layers ask the engine directly, so they need a current one. Static colliders come
 * back as boxes, which are turned into triangles here.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

// Queries never create the world: with no world there is no collider to find.
PhysicsWorld* CurrentWorld() { return Engine::HasCurrent() ? Engine::Current().FindSystem<PhysicsWorld>() : nullptr; }

}  // namespace

// Each bit picks a side: i = 5 has bits 0 and 2 set, which gives +x, -y, +z.
Vec3 SolidBox::Corner(int i) const {
  Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
             (i & 4) ? halfExtents.z : -halfExtents.z};
  return center + rotation * local;
}

Bounds SolidBox::WorldBounds() const {
  // Starting from a real corner, not a zero box, keeps the world origin out of the result.
  Bounds b{Corner(0), Corner(0)};
  for (int i = 1; i < 8; ++i) {
    Vec3 c = Corner(i);
    b.min = {std::min(b.min.x, c.x), std::min(b.min.y, c.y), std::min(b.min.z, c.z)};
    b.max = {std::max(b.max.x, c.x), std::max(b.max.y, c.y), std::max(b.max.z, c.z)};
  }
  return b;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  Engine::Current().System<PhysicsWorld>().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  PhysicsWorld* w = CurrentWorld();
  // With no world there are no ignored pairs, so the answer is false.
  return w && !w->LayersCollide(a, b);
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(Vec3 metresPerSecondSquared) {
  Engine::Current().System<PhysicsWorld>().SetGravity(metresPerSecondSquared);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask layerMask, bool hitTriggers) {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->OverlapSphere(center, radius, layerMask, hitTriggers) : std::vector<Collider*>{};
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit* hit, bool hitTriggers) {
  PhysicsWorld* w = CurrentWorld();
  if (!w) return false;
  // The last argument asks for the first hit only. The caller's `hit` stays untouched when nothing
  // is found.
  std::vector<RaycastHit> hits = w->RaycastAll(ray, maxDistance, layerMask, hitTriggers, true);
  if (hits.empty()) return false;
  if (hit) *hit = hits.front();
  return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask, bool hitTriggers) {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->RaycastAll(ray, maxDistance, layerMask, hitTriggers, false) : std::vector<RaycastHit>{};
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = CurrentWorld()) w->SyncTransforms();
}

std::vector<SolidBox> Physics::StaticSolidBoxes(LayerMask layerMask) {
  PhysicsWorld* w = CurrentWorld();
  return w ? w->StaticSolidBoxes(layerMask) : std::vector<SolidBox>{};
}

void Physics::StaticSolidTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices, LayerMask layerMask) {
  // Each face as two triangles, counter-clockwise seen from outside (corner bits: 1 = +x, 2 = +y, 4 = +z).
  static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const SolidBox& box : StaticSolidBoxes(layerMask)) {
    // Indices count from what the list already holds: with 8 vertices present, the first triangle
    // is 8, 12, 14.
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) vertices.push_back(box.Corner(i));
    for (const auto& f : kFaces) {
      // Both triangles share the diagonal from f[0] to f[2] and keep the face's corner order, so
      // they face the same way.
      indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
      indices.insert(indices.end(), {base + f[0], base + f[2], base + f[3]});
    }
  }
}

}  // namespace pr
