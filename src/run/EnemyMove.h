#pragma once
// A steward: chases the player on a navigation agent, grabs him (registering with the capture
// registry), vaults hurdles, is stunned by flashes and escape taps, and leaves the pitch when his
// lives are used up or the pitch is cleared. Tacklers (`matador`) lunge instead of holding on.
#include "core/SceneNames.h"
#include "platform/scene/Component.h"

namespace pr {

class Animator;
class EnemyCount;
class NavMeshAgent;
class Player;

class EnemyMove : public Component {
 public:
  // Distances in metres, speeds in metres per second, times in seconds of scaled time.
  Ref<GameObject> player;      // the object named "Player", found at creation
  float basicspeed = 0;        // drawn once from [speed_min, speed_max]; restored after each interruption
  bool stunned = false;
  bool catching = false;       // holding the player, registered with the capture registry
  float HitsToStun = 2;        // taps × push power that stun this steward while he is first in the registry
  int Lifes = 3;               // stuns left
  bool jump = false;           // vault in progress
  float jumpSpeed = 0.5f;      // forward speed during a vault
  bool goDie = false;          // leaving the pitch
  float stun_min = 2;          // length of a stun
  float speed_min = 5, speed_max = 7;
  Ref<Animator> anim;          // the controller of `body`
  Ref<GameObject> body;
  bool slowStart = false;
  float dis = 0;               // distance to the player, refreshed each frame
  Ref<EnemyCount> enCount;
  Ref<NavMeshAgent> agent;
  float jumpTime = 0.6f;       // length of a vault
  Ref<GameObject> target;      // the catch point (tag "CP"): the chase goal while within reach
  Ref<GameObject> tar;         // current chase goal
  bool tackle = false;
  bool matador = false;        // tackler
  bool mat = false;            // fixture: never parked, ignores Die(), tackles for 9.8
  float catchDis = 2.5f;       // reach
  float tSpeed = 0;            // forward speed during a tackle
  Ref<GameObject> hitSphere;   // centre of the tackle hit test
  Ref<GameObject> hangingPoint;  // the player's second child; a tackler who hits clings to it
  float angSpeed = 0;          // the agent's authored turning speed, degrees per second
  int startLifes = 3;

  /// Beyond this distance from the player a steward is parked back in his pool.
  static constexpr float kParkDistance = 28;
  /// The tackle hit test finds the player on this physics layer.
  static constexpr int kPlayerLayer = layers::Player;
  static constexpr float kTackleHitRadius = 0.3f;
  static constexpr float kTackleDamage = 0.5f;
  static constexpr float kFixtureTackleDamage = 9.8f;
  static constexpr float kLeavingSpeed = 10;

  /// Stuns him unless he is tackling, vaulting, already stunned or leaving.
  void Stun();
  /// Orders him off the pitch (ignored by fixtures); counts a kill.
  void Die();
  /// Makes a pooled steward fresh; the spawner calls it right after placing and activating him.
  void Reset();
  /// Ends a slow start.
  void SlowStart();

  /// Once, when the object is first activated.
  void Awake() override;
  /// Every frame: reach, grab and parking.
  void Update() override;
  /// Every physics step: where the agent runs to.
  void FixedUpdate() override;
  /// Hurdles ("TrapY") start a vault, the photo flash ("f") a stun.
  void OnTriggerEnter(Collider& other) override;

  /// Is a tackle still able to hit, `elapsed` seconds into it?
  static bool TackleCanHit(float elapsed, bool alreadyHit) { return elapsed < 0.9f && !alreadyHit; }
  /// Forward speed of a tackle that has run `elapsed` seconds (after this frame's time is added).
  static float TackleSpeed(float elapsed) { return elapsed > 1.2f ? 0.0f : elapsed > 1.0f ? 1.0f : 10.0f; }
  /// Where a leaving steward runs: straight away from `from`.
  static Vec3 FleePoint(Vec3 own, Vec3 from) { return own + (own - from) * 0.1f; }

 private:
  Routine Stunned();
  Routine Jumping(Vec3 lookPoint);
  Routine Tackle();
  void FacePlayer();
  void Face(Vec3 point);
  void SetAnim(const char* name, bool value);
  void SetAgentSpeed(float speed);
  void RestoreAgent();
  void MoveForward(float distance);
  void TackleHit();
  EnemyCount* registry() const;

  bool firstFrame_ = true;
  Ref<Player> playerControl_;  // the `Player` on `player`
};

}  // namespace pr
