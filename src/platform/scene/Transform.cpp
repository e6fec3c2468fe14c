/*
 * Works out world poses from local ones on demand and caches them per transform. The local fields
 * are public and change without notice, so Fresh compares them, and the parent's stamp, with what
 * the cache was made from. A rebuilt pose takes a new stamp from a global counter, which makes
 * children rebuild when next asked. Counters and caches are unsynchronised, so even const reads
 * must stay on one thread at a time.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"

namespace pr {

namespace {
std::uint64_t g_lastStamp = 0;
int g_stableDepth = 0;
std::uint64_t g_stableEpoch = 0;

// Bit-for-bit, so a cached pose is exactly what a fresh one would be (signed zeros, NaNs).
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

Transform::StableReads::StableReads() {
  // Only the outermost scope starts a new epoch; the first is 1, which leaves 0 to mean that no
  // scope is open.
  if (g_stableDepth++ == 0) ++g_stableEpoch;
}

Transform::StableReads::~StableReads() { --g_stableDepth; }

const Transform::WorldCache& Transform::Fresh() const {
  WorldCache& c = cache_;
  std::uint64_t epoch = g_stableDepth > 0 ? g_stableEpoch : 0;
  // Inside a scope a pose checked once is returned without looking at the local fields, so a
  // change made meanwhile would go unseen.
  if (epoch != 0 && c.stableEpoch == epoch) return c;
  // Ancestors are refreshed first. If a root's stamp goes from 7 to 12, its child sees 7 against
  // 12 and takes 13, and the grandchild then takes 14.
  const WorldCache* parent = parent_ ? &parent_->Fresh() : nullptr;
  std::uint64_t parentStamp = parent ? parent->stamp : 0;
  c.stableEpoch = epoch;
  if (c.stamp != 0 && c.parentStamp == parentStamp && SameBits(c.position, localPosition) &&
      SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
    return c;
  // The same products, in the same order, as walking up the chain afresh would make.
  Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
  c.world = parent ? parent->world * local : local;
  c.worldRotation = parent ? parent->worldRotation * localRotation : localRotation;
  c.worldScale = parent ? Scale(parent->worldScale, localScale) : localScale;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parentStamp = parentStamp;
  c.stamp = ++g_lastStamp;
  return c;
}

Mat4 Transform::LocalToWorld() const { return Fresh().world; }

std::uint64_t Transform::worldStamp() const { return Fresh().stamp; }

const Mat4& Transform::WorldToLocal() const {
  const WorldCache& c = Fresh();
  if (c.inverseStamp != c.stamp) {
    cache_.inverse = c.world.Inverse();
    cache_.inverseStamp = c.stamp;
  }
  return c.inverse;
}

Vec3 Transform::position() const { return parent_ ? parent_->Fresh().world.TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->WorldToLocal().TransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->Fresh().worldRotation * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
  localRotation = parent_ ? (parent_->Fresh().worldRotation.Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->Fresh().worldScale, localScale) : localScale; }

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  // A target within about 1e-6 of the position gives no usable direction, so the rotation stays.
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
  // Read before parent_ changes, while they still describe the old place. Scale is not
  // compensated, so lossyScale may change even with keepWorld.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
  }
  owner_.OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name == head) {
      if (slash == std::string_view::npos) return child;
      // The search commits to the first child matching the head: "a/b" never tries a second child
      // named "a".
      return child->Find(path.substr(slash + 1));
    }
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace pr
