#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/GameObject.h"

namespace pr {

namespace {
std::uint64_t g_lastStamp = 0;

// Bit-for-bit, so a cached matrix is exactly what a fresh one would be (signed zeros, NaNs).
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
}  // namespace

const Mat4& Transform::World() const {
  const Mat4* parentWorld = parent_ ? &parent_->World() : nullptr;
  std::uint64_t parentStamp = parent_ ? parent_->cache_.stamp : 0;
  WorldCache& c = cache_;
  if (c.stamp != 0 && c.parentStamp == parentStamp && SameBits(c.position, localPosition) &&
      SameBits(c.rotation, localRotation) && SameBits(c.scale, localScale))
    return c.world;
  Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
  c.world = parentWorld ? *parentWorld * local : local;
  c.position = localPosition;
  c.rotation = localRotation;
  c.scale = localScale;
  c.parentStamp = parentStamp;
  c.stamp = ++g_lastStamp;
  return c.world;
}

Mat4 Transform::LocalToWorld() const { return World(); }

Vec3 Transform::position() const { return parent_ ? parent_->World().TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->World().Inverse().TransformPoint(world) : world;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quat world) {
  localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale) : localScale; }

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
  Vec3 dir = worldTarget - position();
  if (dir.SqrLength() > 1e-12f) SetRotation(Quat::LookRotation(dir, up));
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_ || newParent == this) return;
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
