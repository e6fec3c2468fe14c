#include "platform/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshArea.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"

namespace pr {
namespace {

constexpr float kMaxAgentRadius = 2.0f;      // metres; larger agents avoid as if this size
constexpr float kPlaceAcross = 5.0f;         // metres searched for the mesh when an agent joins
constexpr float kSearchUpDown = 4.0f;
constexpr float kDestinationAcross = 60.0f;  // metres searched for the mesh point nearest a destination
constexpr float kMovedByOthers = 1e-3f;      // metres: the transform was moved by someone else
constexpr float kSlideLimit = 2.0f;          // metres: a longer outside move re-plans instead of sliding
constexpr float kHeldOff = 0.01f;           // metres off the mesh that count as held there
constexpr float kSlideShortfall = 0.3f;     // metres a slide may fall short before it counts as blocked
constexpr float kRetargetNear = 1.0f;        // metres: a pending plan this close to a new goal is kept
constexpr float kBrakeMargin = 0.1f;         // metres of hysteresis round the stopping distance
constexpr float kFirstReach = 1.5f;         // metres across of the first, cheap, nearest-point search
constexpr int kMaxPathPolys = 256;

const float* F(const Vec3& v) { return &v.x; }
Vec3 V(const float* f) { return {f[0], f[1], f[2]}; }

bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

struct NavigationSystem::Impl {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtCrowd* crowd = nullptr;
  dtQueryFilter filter;
  float lift = 0;  // metres the mesh floats above the ground it was baked from

  Vec3 ToMesh(Vec3 world) const { return {world.x, world.y + lift, world.z}; }
  Vec3 ToWorld(const float* mesh) const { return {mesh[0], mesh[1] - lift, mesh[2]}; }

  ~Impl() { Clear(); }
  void Clear() {
    ForgetLastQuery();
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    mesh = nullptr;
  }

  /// The mesh point nearest a world point within `across` metres, in mesh space. The search
  /// widens step by step: a wide box costs a test of every polygon in it.
  bool Nearest(Vec3 world, float across, dtPolyRef* ref, Vec3* out) const {
    if (!query) return false;
    Vec3 p = ToMesh(world);
    if (lastAsked == p && lastAcross == across) {
      *ref = lastRef;
      *out = lastFound;
      return lastRef != 0;
    }
    *ref = 0;
    for (float reach = std::min(across, kFirstReach);; reach = std::min(across, reach * 4)) {
      const float ext[3] = {reach, kSearchUpDown, reach};
      float nearest[3];
      if (dtStatusSucceed(query->findNearestPoly(F(p), ext, &filter, ref, nearest)) && *ref) {
        *out = V(nearest);
        break;
      }
      if (reach >= across) break;
    }
    // Many agents chase one goal: the next one asks the same question.
    lastAsked = p;
    lastAcross = across;
    lastRef = *ref;
    lastFound = *out;
    return *ref != 0;
  }
  void ForgetLastQuery() { lastAcross = -1; }

  mutable Vec3 lastAsked, lastFound;
  mutable float lastAcross = -1;
  mutable dtPolyRef lastRef = 0;

  dtCrowdAgent* Agent(int index) const {
    if (!crowd || index < 0) return nullptr;
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    return ag && ag->active ? ag : nullptr;
  }
};

NavigationSystem::NavigationSystem() : impl_(std::make_unique<Impl>()) {
  impl_->filter.setIncludeFlags(0xffff);
  impl_->filter.setExcludeFlags(0);
}

NavigationSystem::~NavigationSystem() = default;

std::vector<NavBox> NavigationSystem::SceneBoxes() const {
  std::vector<NavBox> out;
  for (const SolidBox& b : Physics::StaticSolidBoxes(settings.layers)) {
    Bounds bb = b.WorldBounds();
    Vec3 size = bb.Size();
    out.push_back({b.center, b.rotation, b.halfExtents, size.x >= settings.groundMinSize && size.z >= settings.groundMinSize});
  }
  return out;
}

BakeResult NavigationSystem::Bake() {
  NavMeshArea* area = Engine::HasCurrent() ? FindObjectOfType<NavMeshArea>() : nullptr;
  std::optional<Bounds> kept = settings.bakeArea;
  if (area) settings.bakeArea = area->WorldBounds();
  BakeResult result = Bake(SceneBoxes());
  settings.bakeArea = kept;
  return result;
}

BakeResult NavigationSystem::Bake(const std::vector<NavBox>& boxes) {
  auto started = std::chrono::steady_clock::now();
  for (const Ref<NavMeshAgent>& a : agents_)
    if (a) Leave(*a);
  impl_->Clear();
  bakedForScene_ = true;
  BakeResult result = BakeResult::Failed;
  impl_->mesh = BakeNavMesh(boxes, settings, &result);
  impl_->lift = kBakedLiftCells * settings.cellHeight;
  if (impl_->mesh) {
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = dtAllocCrowd();
    if (!impl_->query || dtStatusFailed(impl_->query->init(impl_->mesh, 2048)) || !impl_->crowd ||
        !impl_->crowd->init(settings.maxAgents, kMaxAgentRadius, impl_->mesh)) {
      impl_->Clear();
      result = BakeResult::Failed;
    } else {
      // One parameter set per AvoidanceQuality above None: more samples, better steering.
      const unsigned char divs[3] = {5, 5, 7}, rings[3] = {2, 2, 2}, depth[3] = {1, 2, 3};
      for (int q = 0; q < 3; ++q) {
        dtObstacleAvoidanceParams p = *impl_->crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[q];
        p.adaptiveRings = rings[q];
        p.adaptiveDepth = depth[q];
        impl_->crowd->setObstacleAvoidanceParams(q, &p);
      }
    }
  }
  for (const Ref<NavMeshAgent>& a : agents_)
    if (a) Place(*a);
  lastBakeMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  return result;
}

bool NavigationSystem::hasMesh() const { return impl_->mesh != nullptr; }

int NavigationSystem::polygonCount() const {
  if (!impl_->mesh) return 0;
  const dtNavMesh* m = impl_->mesh;
  int count = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* t = m->getTile(i); t && t->header) count += t->header->polyCount;
  return count;
}

bool NavigationSystem::SamplePosition(Vec3 point, float maxDistance, Vec3* onMesh) const {
  dtPolyRef ref;
  Vec3 p;
  if (!impl_->Nearest(point, maxDistance, &ref, &p)) return false;
  // The search box can catch a polygon whose nearest point lies outside the distance.
  Vec3 found = impl_->ToWorld(F(p));
  if ((found - point).Flat().Length() > maxDistance) return false;
  if (onMesh) *onMesh = found;
  return true;
}

bool NavigationSystem::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>* corners) const {
  dtPolyRef a, b;
  Vec3 pa, pb;
  if (!impl_->Nearest(from, kPlaceAcross, &a, &pa) || !impl_->Nearest(to, kPlaceAcross, &b, &pb)) return false;
  dtPolyRef path[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(impl_->query->findPath(a, b, F(pa), F(pb), &impl_->filter, path, &n, kMaxPathPolys)) || n == 0)
    return false;
  if (path[n - 1] != b) return false;  // only part of the way
  float straight[kMaxPathPolys * 3];
  int ns = 0;
  impl_->query->findStraightPath(F(pa), F(pb), path, n, straight, nullptr, nullptr, &ns, kMaxPathPolys);
  if (corners) {
    corners->clear();
    for (int i = 0; i < ns; ++i) corners->push_back(impl_->ToWorld(straight + 3 * i));
  }
  return true;
}

int NavigationSystem::crowdSize() const {
  int n = 0;
  for (const Ref<NavMeshAgent>& a : agents_)
    if (a && a->crowdIndex_ >= 0) ++n;
  return n;
}

void NavigationSystem::SceneBuilt() {
  // Scenes without agents (menus) skip the bake; pooled, inactive agents count.
  if (Engine::Current().scene().FindObjectOfType<NavMeshAgent>(true)) Bake();
}

void NavigationSystem::SceneUnloading() {
  for (const Ref<NavMeshAgent>& a : agents_)
    if (a) Leave(*a);
  impl_->Clear();
  bakedForScene_ = false;
}

void NavigationSystem::BeforeUpdate(float seconds) {
  // A system made after its scene was built (its first agent came later) bakes on first use.
  if (!bakedForScene_ && !agents_.empty()) Bake();
  UpdateCrowd(seconds);
}

void NavigationSystem::UpdateCrowd(float seconds) {
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& a) { return !a; });
  if (!impl_->crowd) return;
  for (const Ref<NavMeshAgent>& r : agents_) {
    NavMeshAgent& a = *r;
    if (a.crowdIndex_ < 0) Place(a);
    if (a.crowdIndex_ < 0) continue;
    FollowTransform(a);
    HandOverDestination(a);
    Brake(a);
    ApplyParameters(a);
  }
  if (seconds <= 0) return;
  impl_->crowd->update(seconds, nullptr);
  for (const Ref<NavMeshAgent>& r : agents_)
    if (r->crowdIndex_ >= 0) WriteBack(*r, seconds);
}

// --- Agents ------------------------------------------------------------------------------------

void NavigationSystem::Add(NavMeshAgent& agent) {
  for (const Ref<NavMeshAgent>& a : agents_)
    if (a.get() == &agent) return;
  agents_.push_back(Ref<NavMeshAgent>(agent));
  Place(agent);
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
  Leave(agent);
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return a.get() == &agent || !a; });
}

void NavigationSystem::Place(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 || !impl_->crowd) return;
  dtPolyRef ref;
  Vec3 at;
  if (!impl_->Nearest(a.transform().position(), kPlaceAcross, &ref, &at)) return;
  dtCrowdAgentParams p{};
  p.radius = a.radius;
  p.height = a.height;
  p.maxAcceleration = a.acceleration;
  p.maxSpeed = a.speed;
  p.collisionQueryRange = std::max(a.radius, 0.1f) * 12;
  p.pathOptimizationRange = std::max(a.radius, 0.1f) * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  int index = impl_->crowd->addAgent(F(at), &p);
  if (index < 0) return;
  a.crowdIndex_ = index;
  a.appliedSpeed_ = -1;  // parameters are applied in full at the next update
  a.braking_ = false;
  if (a.updatePosition) a.transform().SetPosition(impl_->ToWorld(F(at)));
  a.written_ = a.transform().position();
  if (a.hasWanted_) a.wantedDirty_ = true;
}

void NavigationSystem::Leave(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

void NavigationSystem::ApplyParameters(NavMeshAgent& a) {
  float speed = a.braking_ ? 0.0f : std::max(a.speed, 0.0f);
  if (speed == a.appliedSpeed_ && a.acceleration == a.appliedAcceleration_ && a.radius == a.appliedRadius_ &&
      a.height == a.appliedHeight_ && a.obstacleAvoidance == a.appliedAvoidance_)
    return;
  dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (!ag) return;
  dtCrowdAgentParams p = ag->params;
  p.maxSpeed = speed;
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.radius = Clamp(a.radius, 0.0f, kMaxAgentRadius);
  p.height = std::max(a.height, 0.01f);
  p.collisionQueryRange = std::max(p.radius, 0.1f) * 12;
  p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30;
  p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  if (a.obstacleAvoidance != AvoidanceQuality::None) {
    p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidance) - 1);
  }
  impl_->crowd->updateAgentParameters(a.crowdIndex_, &p);
  a.appliedSpeed_ = speed;
  a.appliedAcceleration_ = a.acceleration;
  a.appliedRadius_ = a.radius;
  a.appliedHeight_ = a.height;
  a.appliedAvoidance_ = a.obstacleAvoidance;
}

// Game code may move an agent's object itself (a vault, a lunge, a respawn): the agent follows.
// Short moves slide it over the mesh; a move the slide cannot follow (across a hole, off the
// mesh, far away) puts it on the mesh point nearest the new position. While the game keeps the
// object off the mesh (over a hurdle), the object stays where it was put; once the game stops
// moving it, it comes back onto the mesh.
void NavigationSystem::FollowTransform(NavMeshAgent& a) {
  if (!a.updatePosition) return;
  Vec3 now = a.transform().position();
  if (Distance(now, a.written_) <= kMovedByOthers) return;
  dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (!ag) return;
  Vec3 nowOnMesh = impl_->ToMesh(now);
  bool slid = Distance(nowOnMesh, V(ag->npos)) < kSlideLimit && ag->corridor.getPathCount() > 0 &&
              ag->corridor.movePosition(F(nowOnMesh), impl_->query, &impl_->filter) &&
              (V(ag->corridor.getPos()) - nowOnMesh).Flat().Length() < kSlideShortfall;
  if (slid) {
    dtVcopy(ag->npos, ag->corridor.getPos());
    a.heldOffMesh_ = (impl_->ToWorld(ag->npos) - now).Flat().Length() > kHeldOff;
  } else {
    dtPolyRef ref;
    Vec3 at;
    if (!impl_->Nearest(now, kPlaceAcross, &ref, &at)) return;
    ag->corridor.reset(ref, F(at));
    dtVcopy(ag->npos, F(at));
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID || Pending(*ag))
      impl_->crowd->requestMoveTarget(a.crowdIndex_, ag->targetRef, ag->targetPos);
    a.heldOffMesh_ = (impl_->ToWorld(F(at)) - now).Flat().Length() > kHeldOff;
  }
  a.written_ = now;
}

void NavigationSystem::HandOverDestination(NavMeshAgent& a) {
  if (!a.wantedDirty_) return;
  dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (!ag) return;
  dtPolyRef ref;
  Vec3 goal;
  if (!impl_->Nearest(a.wanted_, kDestinationAcross, &ref, &goal)) {
    a.wantedDirty_ = false;  // nothing walkable anywhere near: the agent keeps what it had
    return;
  }
  // Chasing a moving goal: slide the end of the current path instead of planning anew.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
      Distance(goal, V(ag->targetPos)) < kSlideLimit &&
      ag->corridor.moveTargetPosition(F(goal), impl_->query, &impl_->filter) &&
      Distance(V(ag->corridor.getTarget()), goal) < 0.01f) {
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    ag->targetRef = ag->corridor.getLastPoly();
    a.wantedDirty_ = false;
    return;
  }
  if (Pending(*ag) && Distance(goal, V(ag->targetPos)) < kRetargetNear) return;  // let that plan finish
  impl_->crowd->requestMoveTarget(a.crowdIndex_, ref, F(goal));
  a.wantedDirty_ = false;
}

void NavigationSystem::Brake(NavMeshAgent& a) {
  if (a.stoppingDistance <= 0) {
    a.braking_ = false;
    return;
  }
  if (!HasPath(a) || PathPending(a)) return;
  float left = RemainingDistance(a);
  // Brake early enough to come to rest at the stopping distance.
  float v = Velocity(a).Length();
  float brakingDistance = a.acceleration > 0 ? v * v / (2 * a.acceleration) : 0;
  if (!a.braking_ && left <= a.stoppingDistance + brakingDistance) a.braking_ = true;
  else if (a.braking_ && left > a.stoppingDistance + brakingDistance + kBrakeMargin) a.braking_ = false;
}

void NavigationSystem::WriteBack(NavMeshAgent& a, float seconds) {
  dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (!ag) return;
  Transform& t = a.transform();
  // Without updatePosition the game drives the transform and the agent walks on unseen.
  if (a.updatePosition && !std::exchange(a.heldOffMesh_, false)) {
    t.SetPosition(impl_->ToWorld(ag->npos));
    a.written_ = t.position();
  }
  Vec3 v = V(ag->vel).Flat();
  if (a.updateRotation && v.SqrLength() > 0.01f && a.angularSpeed > 0) {
    Quat facing = Quat::LookRotation(t.forward().Flat().SqrLength() > 1e-6f ? t.forward().Flat() : Vec3::Forward());
    t.SetRotation(RotateTowards(facing, Quat::LookRotation(v), a.angularSpeed * seconds));
  }
}

bool NavigationSystem::Warp(NavMeshAgent& a, Vec3 point) {
  dtPolyRef ref;
  Vec3 at;
  if (!impl_->Nearest(point, kPlaceAcross, &ref, &at)) return false;
  a.hasWanted_ = a.wantedDirty_ = false;
  a.braking_ = false;
  a.transform().SetPosition(impl_->ToWorld(F(at)));
  a.written_ = a.transform().position();
  if (dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_)) {
    impl_->crowd->resetMoveTarget(a.crowdIndex_);
    ag->corridor.reset(ref, F(at));
    dtVcopy(ag->npos, F(at));
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
  }
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& a) {
  a.hasWanted_ = a.wantedDirty_ = false;
  a.braking_ = false;
  if (impl_->Agent(a.crowdIndex_)) impl_->crowd->resetMoveTarget(a.crowdIndex_);
}

bool NavigationSystem::HasPath(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  return ag && a.hasWanted_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationSystem::PathPending(const NavMeshAgent& a) const {
  if (a.wantedDirty_) return true;
  const dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  return ag && Pending(*ag);
}

float NavigationSystem::RemainingDistance(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (!ag || !a.hasWanted_) return 0;
  Vec3 at = V(ag->npos);
  if (a.wantedDirty_ || Pending(*ag) || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
    return Distance(at, a.wantedDirty_ ? impl_->ToMesh(a.wanted_) : V(ag->targetPos));
  float total = 0;
  Vec3 from = at;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vec3 c = V(ag->cornerVerts + 3 * i);
    total += Distance(from, c);
    from = c;
  }
  bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) total += Distance(from, V(ag->targetPos));
  return total;
}

Vec3 NavigationSystem::Velocity(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  return ag ? V(ag->vel) : Vec3{};
}

void NavigationSystem::SetVelocity(NavMeshAgent& a, Vec3 v) {
  if (dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_)) {
    dtVcopy(ag->vel, F(v));
    dtVcopy(ag->nvel, F(v));
  }
}

Vec3 NavigationSystem::Destination(const NavMeshAgent& a) const {
  const dtCrowdAgent* ag = impl_->Agent(a.crowdIndex_);
  if (ag && a.hasWanted_ && !a.wantedDirty_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID)
    return impl_->ToWorld(ag->targetPos);
  return a.hasWanted_ ? a.wanted_ : a.transform().position();
}

}  // namespace pr
