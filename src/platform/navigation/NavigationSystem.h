#pragma once
// The navigation mesh of the scene and the crowd of agents on it. The mesh is baked from the
// static solid colliders when a scene is built: large flat boxes are ground, and every smaller
// solid (boards, goals, hurdles) is a hole with room left round it. The crowd advances at frame
// step 5, before Update. Components find the system through Engine::System<NavigationSystem>().
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Subsystem.h"

namespace pr {

class NavMeshAgent;

struct NavMeshSettings {
  /// Voxel size across and up, metres: finer is slower to bake.
  float cellSize = 0.3f;
  float cellHeight = 0.1f;
  /// The walker the mesh is cut for: clearance under ceilings, room kept from walls, step height.
  float agentHeight = 2.0f;
  float agentRadius = 0.4f;
  float agentMaxClimb = 0.35f;
  /// Degrees.
  float maxSlope = 45;
  /// A box is ground to walk on when its footprint is at least this many metres both ways.
  float groundMinSize = 3;
  /// Layers of the colliders that are baked.
  LayerMask layers = kAllLayers;
  int maxAgents = 256;
  /// Only ground inside this box is baked (across x and z); none: all of it. Set from the scene's
  /// NavMeshArea when it has one.
  std::optional<Bounds> bakeArea;
};

/// A solid box for the bake: world centre, rotation and half size in metres.
struct NavBox {
  Vec3 center;
  Quat rotation;
  Vec3 halfExtents;
  /// Its top is walkable ground; otherwise it is an obstacle.
  bool ground = false;
};

enum class BakeResult { Baked, NoGround, Failed };

class NavigationSystem : public Subsystem {
 public:
  NavigationSystem();
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  NavMeshSettings settings;

  /// Bakes from the scene's static solid colliders (on `settings.layers`), inside the scene's
  /// NavMeshArea when it has one.
  BakeResult Bake();
  /// Bakes from these boxes; agents already in the scene are placed on the new mesh.
  BakeResult Bake(const std::vector<NavBox>& boxes);
  /// The boxes Bake() would use now.
  std::vector<NavBox> SceneBoxes() const;
  bool hasMesh() const;
  int polygonCount() const;
  /// Milliseconds the last bake took.
  double lastBakeMilliseconds() const { return lastBakeMs_; }

  /// The point on the mesh nearest `point` within `maxDistance` metres across (and 4 m up and
  /// down); false when there is none.
  bool SamplePosition(Vec3 point, float maxDistance, Vec3* onMesh) const;
  /// Corners of the shortest path between two points on the mesh; false when there is none.
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>* corners) const;
  /// Agents in the crowd now.
  int crowdSize() const;

  /// Frame step 2: bake for the new scene when it has agents (active or not); a scene whose
  /// first agent comes later bakes at the next BeforeUpdate.
  void SceneBuilt() override;
  void SceneUnloading() override;
  /// Frame step 5: steer and move every agent.
  void BeforeUpdate(float seconds) override;
  /// Before physics picks up moved transforms in the same step.
  int Order() const override { return 50; }

  /// Runs the crowd for `seconds` (what BeforeUpdate does; benchmarks call it directly).
  void UpdateCrowd(float seconds);

 private:
  friend class NavMeshAgent;
  struct Impl;
  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  void Place(NavMeshAgent& agent);
  void Leave(NavMeshAgent& agent);
  void ApplyParameters(NavMeshAgent& agent);
  void FollowTransform(NavMeshAgent& agent);
  void HandOverDestination(NavMeshAgent& agent);
  void Brake(NavMeshAgent& agent);
  void WriteBack(NavMeshAgent& agent, float seconds);
  bool Warp(NavMeshAgent& agent, Vec3 point);
  void ResetPath(NavMeshAgent& agent);
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vec3 Velocity(const NavMeshAgent& agent) const;
  void SetVelocity(NavMeshAgent& agent, Vec3 v);
  Vec3 Destination(const NavMeshAgent& agent) const;

  std::unique_ptr<Impl> impl_;
  std::vector<Ref<NavMeshAgent>> agents_;
  bool bakedForScene_ = false;
  double lastBakeMs_ = 0;
};

}  // namespace pr
