// Cull groups: a figure's parts decided at once from one box round them all, worked out from
// their local poses, so a figure wholly in or out of view never has its parts' world poses made.
#include <algorithm>
#include <cmath>

#include "platform/render/BoundsMath.h"
#include "platform/render/DrawableBoxes.h"
#include "platform/render/Renderer.h"
#include "platform/scene/CachedCast.h"
#include "platform/scene/GameObject.h"

namespace pr {

using render_detail::LocalBoxOf;
using render_detail::SameBits;

namespace {

float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

/// How much a rotation matrix made from `q` may stretch a vector: it is (1 − |q|²)·I plus a
/// matrix of norm |q|², so no more than their sum (1 for a unit quaternion).
float RotationStretch(Quat q) {
  float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  // Never below that of any product of a few unit rotations, so a rotation a group has yet to
  // settle (see AddCullGroup) is covered by the one standing in for it.
  return std::max(std::fabs(1 - n) + n, 1.00001f);
}

float LargestScale(Vec3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

}  // namespace

void Renderer::AddCullGroup(GameObject& root, std::function<void()> settle) {
  for (CullGroup& g : cullGroups_)
    if (g.root.get() == &root) {
      g.settle = std::move(settle);
      return;
    }
  cullGroups_.push_back({});
  cullGroups_.back().root = Ref<GameObject>(root);
  cullGroups_.back().settle = std::move(settle);
}

void Renderer::SettleCullGroups() {
  for (std::size_t i = 0; i < cullGroups_.size(); ++i)
    if (cullGroups_[i].root && cullGroups_[i].settle) cullGroups_[i].settle();
}

void Renderer::RemoveCullGroup(GameObject& root) {
  std::erase_if(cullGroups_, [&](const CullGroup& g) { return g.root.get() == &root || !g.root; });
}

void Renderer::PlanCullGroup(std::size_t g) {
  CullGroup& group = cullGroups_[g];
  group.nodes.clear();
  group.planned.clear();
  PlanNode(g, group.root->transform(), -1, 0);
  group.hasPlan = true;
}

void Renderer::PlanNode(std::size_t g, const Transform& node, int parent, std::size_t slot) {
  CullGroup& group = cullGroups_[g];
  std::size_t at = group.nodes.size();
  group.nodes.push_back({&node, parent, slot, node.children().size(), node.localPosition, Length(node.localPosition)});
  for (const auto& component : node.gameObject().components()) {
    auto* d = CachedCast<Drawable>(component.get());
    if (d && d->renderer_ == this && d->index_ < drawables_.size() && drawables_[d->index_] == d)
      group.planned.push_back({at, d->index_});
  }
  for (std::size_t i = 0; i < node.children().size(); ++i) PlanNode(g, *node.children()[i], static_cast<int>(at), i);
}

bool Renderer::MeasureCullGroup(CullGroup& group, float rootScale) {
  // Parents come first, so each node is known to be alive (still where the plan has it) before
  // its children list is read.
  if (group.nodes.empty() || group.nodes[0].transform != &group.root->transform()) return false;
  nodeReach_.resize(group.nodes.size());
  nodeScale_.resize(group.nodes.size());
  for (std::size_t i = 0; i < group.nodes.size(); ++i) {
    CullNode& n = group.nodes[i];
    const Transform& t = *n.transform;
    if (n.parent < 0) {
      nodeReach_[i] = 0;
      nodeScale_[i] = rootScale;
    } else {
      auto p = static_cast<std::size_t>(n.parent);
      const auto& siblings = group.nodes[p].transform->children();
      if (n.slot >= siblings.size() || siblings[n.slot] != &t) return false;
      if (!SameBits(n.offset, t.localPosition)) {  // a square root saved while it stays
        n.offset = t.localPosition;
        n.distance = Length(n.offset);
      }
      nodeReach_[i] = nodeReach_[p] + nodeScale_[p] * n.distance;
      nodeScale_[i] = nodeScale_[p] * RotationStretch(t.localRotation) * LargestScale(t.localScale);
    }
    if (t.children().size() != n.childCount) return false;
  }
  return true;
}

void Renderer::PlaceCullGroups() {
  std::erase_if(cullGroups_, [](const CullGroup& g) { return !g.root; });
  for (std::size_t g = 0; g < cullGroups_.size(); ++g) {
    CullGroup& group = cullGroups_[g];
    group.members.clear();
    group.halfSize = 0;
    const Transform& root = group.root->transform();
    Mat4 world = root.LocalToWorld();
    group.centre = {world.at(0, 3), world.at(1, 3), world.at(2, 3)};
    // For each node, `reach`: its origin is no farther than this from the root's; `scale`: its
    // world matrix stretches no vector more than this (the product of what each local pose on the
    // way down from the scene's top may). A member's world box (its local box moved by that
    // matrix, then boxed again along the axes) then lies, along each axis, within reach + scale ×
    // (distance to its local box's centre + its local box's half diagonal) of the root's origin.
    float rootScale = 1;
    for (const Transform* t = &root; t; t = t->parent())
      rootScale *= RotationStretch(t->localRotation) * LargestScale(t->localScale);
    if (cullPlansStale_ || !group.hasPlan || !MeasureCullGroup(group, rootScale)) {
      PlanCullGroup(g);
      MeasureCullGroup(group, rootScale);  // holds: just planned
    }
    for (CullMember& m : group.planned) {
      const Drawable& d = *drawables_[m.drawable];
      Bounds local;
      if (!LocalBoxOf(d, d.mesh_, local) || IsEmpty(local)) continue;  // decided on its own
      if (!SameBits(local, m.box)) {
        m.box = local;
        m.radius = Length(local.Center()) + Length(local.Size() * 0.5f);
      }
      float extent = nodeReach_[m.node] + nodeScale_[m.node] * m.radius;
      group.halfSize = std::max(group.halfSize, extent);
      if (!(extent <= group.halfSize)) group.halfSize = extent;  // a NaN stays
      group.members.push_back(m.drawable);
    }
    // Room for the rounding of the world poses the members' own boxes would be made from.
    float slack = 5e-3f + 1e-5f * (std::fabs(group.centre.x) + std::fabs(group.centre.y) + std::fabs(group.centre.z));
    group.halfSize = group.halfSize * 1.0001f + slack;
    group.usable = std::isfinite(group.halfSize) && std::isfinite(group.centre.x) && std::isfinite(group.centre.y) &&
                   std::isfinite(group.centre.z);
  }
  cullPlansStale_ = false;
}

void Renderer::DecideCullGroups(const Frustum& frustum) {
  groupDecision_.assign(drawables_.size(), 0);
  toSettle_.clear();
  for (CullGroup& group : cullGroups_) {
    // Drawables under the root that the group cannot decide read the world poses themselves.
    if (group.settle && (!group.usable || group.members.size() < group.planned.size())) toSettle_.push_back(&group);
    if (!group.usable || group.members.empty()) continue;
    Vec3 lo = group.centre - Vec3{group.halfSize, group.halfSize, group.halfSize};
    Vec3 hi = group.centre + Vec3{group.halfSize, group.halfSize, group.halfSize};
    bool outside = false, inside = true;
    for (const Vec4& p : frustum.planes) {
      // The box's farthest corner along the plane's normal, and its nearest.
      float far = p.x * (p.x >= 0 ? hi.x : lo.x) + p.y * (p.y >= 0 ? hi.y : lo.y) + p.z * (p.z >= 0 ? hi.z : lo.z) + p.w;
      float near = p.x * (p.x >= 0 ? lo.x : hi.x) + p.y * (p.y >= 0 ? lo.y : hi.y) + p.z * (p.z >= 0 ? lo.z : hi.z) + p.w;
      if (far < 0) outside = true;
      if (!(near >= 0)) inside = false;
    }
    // Every member's box lies in the group's: wholly behind one plane, each is too; wholly
    // inside them all, each is too. Anything else, each member is looked at on its own.
    char decision = outside ? 1 : inside ? 2 : 0;
    if (decision == 0) {
      if (group.settle && (toSettle_.empty() || toSettle_.back() != &group)) toSettle_.push_back(&group);
      continue;
    }
    for (std::size_t m : group.members)
      if (m < groupDecision_.size()) groupDecision_[m] = decision;
  }
}

}  // namespace pr
