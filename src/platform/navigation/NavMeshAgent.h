#pragma once
// A navigation agent: walks its object over the scene's navigation mesh towards a destination,
// steering round obstacles and other agents. The navigation system moves it at frame step 5
// (before Update) and turns it towards where it is going. While disabled, or while its object is
// inactive, it is out of the crowd and does not move.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class NavigationSystem;

/// How hard an agent works to steer round the others (costlier the higher).
enum class AvoidanceQuality { None, Low, Medium, High };

class NavMeshAgent : public Component {
 public:
  /// Top speed, metres per second.
  float speed = 3.5f;
  /// Turning speed, degrees per second.
  float angularSpeed = 120;
  /// Metres per second²: how fast it reaches its speed and how fast it brakes.
  float acceleration = 8;
  /// Stops this far from the destination, metres.
  float stoppingDistance = 0;
  /// Metres; the agent keeps this far from other agents.
  float radius = 0.5f;
  float height = 2;
  AvoidanceQuality obstacleAvoidance = AvoidanceQuality::Medium;
  /// The system writes the agent's position and turns it; switch off to drive the transform
  /// yourself. With it on, moves of the object by game code are followed: over a hole in the mesh
  /// (a hurdle being vaulted) the object stays where the game puts it while it is being moved.
  bool updatePosition = true;
  bool updateRotation = true;

  /// Heads for the point on the mesh nearest `target`. False while the agent is disabled.
  bool SetDestination(Vec3 target);
  /// Where it is heading: the point on the mesh once the path is planned, else what was asked.
  Vec3 destination() const;
  /// Drops the destination; the agent brakes to a stop.
  void ResetPath();
  bool hasPath() const;
  /// A path is being planned (it still moves along its old one meanwhile).
  bool pathPending() const;
  /// Metres left along the path; 0 without a destination.
  float remainingDistance() const;
  /// Metres per second, as it moves now.
  Vec3 velocity() const;
  /// Sets the current velocity; steering takes over again from it at the next update.
  void SetVelocity(Vec3 metresPerSecond);
  /// Teleports to the point on the mesh nearest `point`, dropping the path. False when no mesh is
  /// near (it does not move then).
  bool Warp(Vec3 point);
  /// In the crowd, standing on the mesh.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  NavigationSystem& System() const;

  int crowdIndex_ = -1;
  Vec3 wanted_;            // destination as asked
  bool hasWanted_ = false;
  bool wantedDirty_ = false;  // asked for, not yet handed to the crowd
  bool braking_ = false;      // within the stopping distance
  bool heldOffMesh_ = false;  // game code holds the object over a hole this frame
  Vec3 written_;              // position last written to the transform
  float appliedSpeed_ = -1, appliedAcceleration_ = -1, appliedRadius_ = -1, appliedHeight_ = -1;
  AvoidanceQuality appliedAvoidance_ = AvoidanceQuality::None;
};

}  // namespace pr
