#pragma once
// The intro of a run: the pitch invader's scripted run onto the pitch (run, jump, sprint, run on)
// while the camera follows him; then the hand-over: the gauge's opening points, the stewards
// started and the controls shown.
#include "platform/scene/Component.h"

namespace pr {

class Animator;
class EnemyGenerator;

class StartCinematic : public Component {
 public:
  Ref<EnemyGenerator> enemyGen;      // started at the hand-over
  Ref<GameObject> controls;          // the on-screen controls, shown at the hand-over
  Ref<GameObject> Player;            // the object the intro moves
  Ref<GameObject> runpoint, runpoint2, runpoint1, jumppoint;  // visited runpoint, jumppoint, runpoint1, runpoint2
  Ref<Animator> anim;                // the controller of `body`, found at start
  Ref<GameObject> body;
  int phase = 0;                     // the current leg, 0 … 4 (4: the path is done)
  bool lrnlvl = false;               // the tutorial: no intro

  /// The intro is playing: the player does not steer and the camera ignores the pitch edges.
  static bool cinematic_on;

  static constexpr int kLegs = 4;
  static constexpr float kOpeningMin = 60, kOpeningMax = 70;  // the gauge's opening points

  /// Metres per second of a leg.
  static float LegSpeed(int leg);

  /// Runs the legs of one frame of `dt` seconds: an arrival goes straight on to the next leg.
  void RunLegs(float dt);
  /// The hand-over to the player.
  void GameStart();
  /// The path, frame by frame, while the intro plays.
  Routine Cinema();

  /// Sets the flag (off in the tutorial) and starts the path.
  void Start() override;

 private:
  GameObject* Waypoint(int leg) const;
  void Animate(int leg);
};

}  // namespace pr
