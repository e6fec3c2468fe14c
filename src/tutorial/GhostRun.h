#pragma once
// What the four ghost runners of the lessons share: a see-through copy of the invader runs its
// waypoints in order, over and over, and performs the lesson's action at the end of each pass.
// Hiding the ghost stops its pass and any wait scheduled at its end.
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace pr {

class Animator;

class GhostRun : public Component {
 public:
  /// Scene: the path's waypoints in running order; some are known by name ("p2", "p3").
  std::vector<Ref<GameObject>> points;
  /// A pass along the path is under way.
  bool move = false;
  /// Running speed of the current pass, metres per second.
  float speed = 5;

  /// One frame's step of `from` towards `to`: at most `maxStep` metres, never past it.
  static Vec3 StepTowards(Vec3 from, Vec3 to, float maxStep);

  /// The ghost's starting animation values and the first pass.
  void Start() override;
  /// A new pass as soon as the last one is over.
  void Update() override;
  /// One pass along the path.
  Routine Move();
  /// The controller of the ghost's body, when it has one.
  Animator* Anim() const;

 protected:
  void SetBool(const char* name, bool value) const;
  /// Puts the ghost back on the first waypoint.
  void BackToStart();

  /// Once, when the scene starts.
  virtual void Begin() {}
  /// On reaching the turn of waypoint `name`, before running to it.
  virtual void AtWaypoint(const std::string& /*name*/) {}
  /// Each frame of a pass, before the ghost steps towards `target`.
  virtual void BeforeStep(Vec3 /*target*/, float /*dt*/) {}
  /// After the last waypoint: the lesson's action; ends with `move` cleared, now or later.
  virtual void EndOfPass() {
    BackToStart();
    move = false;
  }
};

}  // namespace pr
