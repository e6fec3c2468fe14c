#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace pr {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return owner_; }

  /// World position, metres.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 lossyScale() const;
  /// Local Euler angles in degrees.
  Vec3 localEulerAngles() const { return localRotation.EulerDegrees(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
  Vec3 eulerAngles() const { return rotation().EulerDegrees(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }

  Mat4 LocalToWorld() const;
  /// Names the current world pose: it changes whenever the pose may have (never twice the same
  /// for different poses), so a result worked out from the pose can be kept until it does.
  std::uint64_t worldStamp() const;
  /// The same answer as worldStamp() == stamp; for a root it is told from the local pose alone,
  /// without a call.
  bool PoseIs(std::uint64_t stamp) const;
  Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().TransformPoint(local); }
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().TransformPoint(world); }
  Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

  /// Turns forward towards a world point.
  void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());
  void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
  /// Rotates by Euler angles in degrees about the local axes.
  void Rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::Euler(eulerDegrees); }

  /// While one is open no transform may change, so a world pose worked out once is reused by every
  /// later read through it: a pass reading many objects that share ancestors walks each chain once.
  /// Scopes nest.
  class StableReads {
   public:
    StableReads();
    ~StableReads();
    StableReads(const StableReads&) = delete;
    StableReads& operator=(const StableReads&) = delete;
  };

  Transform* parent() const { return parent_; }
  /// Re-parents; with `keepWorld` the world pose stays where it is.
  void SetParent(Transform* newParent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<std::size_t>(i)); }
  /// A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class Scene;
  struct WorldCache;
  /// The world pose, rebuilt only when this pose or an ancestor's has changed since last asked.
  const WorldCache& Fresh() const;
  /// The inverse of the world matrix, kept until the pose changes.
  const Mat4& WorldToLocal() const;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // The world pose and the local pose and parent it was made from. A stamp names one computed
  // pose (unique across transforms), so a child sees when its parent's has changed.
  struct WorldCache {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;        // 0: not computed yet
    std::uint64_t stableEpoch = 0;  // the StableReads scope that last checked it
    Mat4 world;
    Quat worldRotation;
    Vec3 worldScale;
    std::uint64_t inverseStamp = 0;  // the pose `inverse` was made from
    Mat4 inverse;
  };
  mutable WorldCache cache_;
};

inline bool Transform::PoseIs(std::uint64_t stamp) const {
  if (parent_) return worldStamp() == stamp;
  // What Fresh checks before it keeps a root's pose, bit for bit.
  const WorldCache& c = cache_;
  return stamp != 0 && c.stamp == stamp && c.parentStamp == 0 &&
         std::memcmp(&c.position, &localPosition, sizeof(Vec3)) == 0 &&
         std::memcmp(&c.rotation, &localRotation, sizeof(Quat)) == 0 &&
         std::memcmp(&c.scale, &localScale, sizeof(Vec3)) == 0;
}

}  // namespace pr
