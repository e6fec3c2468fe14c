#pragma once
// The fourth lesson's ghost: runs, picks the ball up at "p3", carries it to the end of his path
// and kicks it; a second later the kicked ball goes and he starts over.
#include "platform/scene/Scene.h"
#include "tutorial/GhostRun.h"

namespace pr {

class GhostStudy4 : public GhostRun {
 public:
  Ref<Animator> anim;        // the ghost's animations
  Prefab ball_prefab;        // the ball that is kicked
  Ref<GameObject> ball;      // the ball at his feet, hidden at first
  Ref<GameObject> ballFly;   // the kicked copy
  Ref<GameObject> ballPos;   // where the kicked ball starts

  static constexpr float kRunSpeed = 5;
  /// The kick's push, newtons for one physics step, along (forward + 0.3 up).
  static constexpr float kKickForce = 800;
  static constexpr float kKickLift = 0.3f;
  /// Seconds the kicked ball flies before the next pass.
  static constexpr float kFlight = 1;

  /// The kick's push in the ghost's own axes, world space.
  static Vec3 KickForce(Vec3 forward, Vec3 up) { return (forward + up * kKickLift) * kKickForce; }
  /// After the flight: the kicked ball goes and he starts over.
  void Wait();

 protected:
  void Begin() override;
  void AtWaypoint(const std::string& name) override;
  void EndOfPass() override;
};

}  // namespace pr
