#pragma once
// Base of every collider: a shape on its object, solid or a trigger, in the physics world while it
// is enabled on an active object. Shapes follow their transform (position, rotation, scale).
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class PhysicsWorld;
class Rigidbody;

/// A collider's shape in world space, as the queries and the navigation bake see it.
struct ColliderShape {
  enum class Kind : std::uint8_t { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center;            // world position of the shape's centre, metres
  Quat rotation;          // world rotation
  Vec3 halfExtents;       // half size of the box around the shape along its local axes, metres
  float radius = 0;       // sphere and capsule, metres
  float halfSegment = 0;  // capsule: half the distance between the centres of its end spheres
  Vec3 axis{0, 1, 0};     // capsule: world direction of its length

  /// Closest point of the solid shape to `point` (the point itself when inside).
  Vec3 ClosestPoint(Vec3 point) const;
  /// World-space box around the shape.
  Bounds WorldBounds() const;
};

class Collider : public Component {
 public:
  /// Local offset of the shape from the object's origin, metres (scaled and rotated with it).
  Vec3 center;
  /// A trigger reports overlaps and stops nothing.
  bool isTrigger = false;
  /// Surface friction, 0 … 1 (combined by multiplying both surfaces').
  float friction = 0.6f;
  /// Bounce, 0 (none) … 1 (keeps all speed).
  float bounciness = 0.0f;

  /// The shape where the transform puts it now.
  ColliderShape WorldShape() const { return Shape(); }
  /// Closest point on (or in) this collider to a world point.
  Vec3 ClosestPoint(Vec3 point) const { return WorldShape().ClosestPoint(point); }
  /// World-space box around the collider.
  Bounds bounds() const { return WorldShape().WorldBounds(); }
  /// The rigid body on this object or the nearest ancestor, or null (a static collider).
  Rigidbody* attachedRigidbody() const;
  /// True while the collider is in the physics world (enabled on an active object).
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  friend class PhysicsWorld;
  /// The shape where the transform puts it now, kept in the collider (see RememberedShape).
  virtual const ColliderShape& Shape() const = 0;
  /// The shape `make` gave last time, while the world pose and the shape's own `settings` are
  /// what they were then: most colliders never move, and the world syncs them every step.
  template <std::size_t N, class Make>
  const ColliderShape& RememberedShape(const std::array<float, N>& settings, Make make) const {
    static_assert(N <= kMaxShapeSettings);
    if (std::memcmp(settings.data(), shapeSettings_.data(), sizeof settings) == 0 &&
        transform().PoseIs(shapeStamp_))
      return shape_;
    return Remake(transform().worldStamp(), settings, make);
  }
  // Out of line: the check above is what runs nearly every time.
  template <std::size_t N, class Make>
  [[gnu::noinline]] const ColliderShape& Remake(std::uint64_t stamp, const std::array<float, N>& settings,
                                                Make& make) const {
    shape_ = make();
    ++shapesMade_;
    shapeStamp_ = stamp;
    std::memcpy(shapeSettings_.data(), settings.data(), sizeof settings);
    return shape_;
  }
  /// Counts the shapes made: while it stands still, Shape() gives the very same shape (the world
  /// then knows its copy is current without comparing it).
  std::uint64_t shapesMade() const { return shapesMade_; }

  PhysicsWorld* world_ = nullptr;
  std::uint32_t proxy_ = 0;  // index of its entry in the world

 private:
  static constexpr std::size_t kMaxShapeSettings = 6;
  mutable std::uint64_t shapeStamp_ = 0;  // 0: none remembered
  mutable std::uint64_t shapesMade_ = 0;
  mutable std::array<float, kMaxShapeSettings> shapeSettings_{};
  mutable ColliderShape shape_;
};

}  // namespace pr
