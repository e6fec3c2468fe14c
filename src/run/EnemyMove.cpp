/*
 * Runs one steward as a set of flags that Update(), the physics callbacks and three routines
 * share. Update() measures the distance to the player and decides on parking, grabbing, tackling
 * or letting go; FixedUpdate() then steers the agent to the goal Update() chose. Stunned(),
 * Jumping() and Tackle() take the agent's speed away and give it back at their end, and their
 * flags keep them from starting at the wrong moment. A steward who stops holding the player must
 * leave the capture registry before `catching` is cleared.
 */
#include "run/EnemyMove.h"

#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "core/SceneNames.h"
#include "platform/animation/Animator.h"
#include "platform/device/Device.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Prefs.h"
#include "player/Player.h"
#include "run/EnemyCount.h"

namespace pr {

void EnemyMove::Awake() {
  if (body) anim = body->GetComponentInChildren<Animator>(true);
  agent = GetComponent<NavMeshAgent>();
  // Saved before a vault or tackle can set the turning speed to 0; RestoreAgent() depends on it.
  if (agent) angSpeed = agent->angularSpeed;
  target = FindWithTag(tags::CP);
  player = Find(names::Player);
  if (player) playerControl_ = player->GetComponent<Player>();
  if (player && player->transform().childCount() > 1) hangingPoint = &player->transform().GetChild(1)->gameObject();
  basicspeed = Random::Range(speed_min, speed_max);
  SetAgentSpeed(basicspeed);
  enCount = FindObjectOfType<EnemyCount>(true);
  FacePlayer();
  tar = player;
  // Keeps the authored number of lives, which Reset() hands back each time the steward is reused.
  startLifes = Lifes;
}

EnemyCount* EnemyMove::registry() const { return enCount.get(); }

void EnemyMove::Update() {
  GameObject* p = player.get();
  if (!p) return;
  tar = player;
  dis = Distance(transform().position(), p->transform().position());
  if (firstFrame_) {
    firstFrame_ = false;
    FacePlayer();
  }
  if (dis > kParkDistance && !mat) {
    if (agent) agent->SetEnabled(false);
    StopAllRoutines();
    gameObject().SetActive(false);  // back in the pool; the steps below still run this frame
  }
  EnemyCount* reg = registry();
  if (dis <= catchDis) {
    tar = target ? target : player;
    // A leaving steward can pass within reach but neither grabs nor tackles.
    if (goDie) return;
    if (matador) {
      if (!tackle && !stunned && !jump) {
        StartRoutine(Tackle(), "Tackle");
        // Raised after the start, because Tackle() gives up at once if it finds the flag already
        // set.
        tackle = true;
      }
      return;
    }
    if (catching) {
      // Repeated each frame while he holds on; the registry ignores a steward it already lists.
      if (reg) reg->EnemyAdd(*this);
      SetAnim("Catch", true);
      return;
    }
    Player* pl = playerControl_.get();
    // A player in mid-jump cannot be grabbed, but a hold that already exists is handled above and
    // survives his jump.
    if (stunned || jump || (pl && pl->jump)) return;
    catching = true;
    if (reg) reg->EnemyAdd(*this);
    SetAnim("Catch", true);
    return;
  }
  // Out of reach, so the hold ends. A steward parked above also comes through here, which takes
  // him off the registry.
  if (catching) {
    catching = false;
    if (reg) reg->EnemyRemove(*this, false);
    SetAnim("Catch", false);
  }
}

void EnemyMove::FixedUpdate() {
  // During a vault or tackle MoveForward() drives the steward, so the agent gets no new
  // destination.
  if (jump || tackle || !agent || !agent->enabled()) return;
  GameObject* goal = tar ? tar.get() : player.get();
  if (!goal) return;
  Vec3 own = transform().position();
  // The flee point lies a tenth of the gap beyond the steward: with the goal at x 0 and him at x
  // 10 it is x 11. Setting it again each physics step keeps it ahead of him.
  agent->SetDestination(goDie ? FleePoint(own, goal->transform().position()) : goal->transform().position());
}

void EnemyMove::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag(tags::TrapY)) {
    if (stunned || tackle) return;
    Vec3 own = transform().position();
    Vec3 closest = other.ClosestPoint(own);
    StartRoutine(Jumping({closest.x, own.y, closest.z}), "Jumping");
  } else if (other.gameObject().CompareTag(tags::f)) {
    Stun();
  }
}

void EnemyMove::Stun() {
  // StopAllRoutines() below would cut a vault or tackle short before it lowers its flag and
  // restores the agent, so a stun is refused during either.
  if (tackle || jump || stunned || goDie) return;
  StopAllRoutines();
  StartRoutine(Stunned(), "Stunned");
}

Routine EnemyMove::Stunned() {
  // Passes false because he is already being stunned; asking the registry for a stun as well would
  // be redundant.
  if (catching)
    if (EnemyCount* reg = registry()) reg->EnemyRemove(*this, false);
  SetAnim("Run", false);
  SetAnim("Jump", false);
  SetAnim("Stun", true);
  SetAnim("Catch", false);
  stunned = true;
  catching = false;
  SetAgentSpeed(0);
  Lifes -= 1;
  co_await Seconds(stun_min);
  stunned = false;
  SetAnim("Stun", false);
  SetAnim("Run", true);
  SetAgentSpeed(basicspeed);
  // Must follow the speed reset, which would otherwise overwrite the leaving speed. With 3 lives,
  // the third stun brings the count to 0 and he leaves once it has run out.
  if (Lifes <= 0) Die();
}

Routine EnemyMove::Jumping(Vec3 lookPoint) {
  SetAgentSpeed(0);
  if (agent) agent->angularSpeed = 0;
  SetAnim("Walk", false);
  SetAnim("Run", false);
  SetAnim("Jump", true);
  jump = true;
  Face(lookPoint);
  float elapsed = 0;
  while (elapsed <= jumpTime) {
    elapsed += Time::Delta();
    MoveForward(jumpSpeed * Time::Delta());
    co_await NextFrame();
  }
  jump = false;
  SetAnim("Walk", false);
  SetAnim("Run", true);
  SetAnim("Jump", false);
  RestoreAgent();
}

void EnemyMove::Die() {
  if (mat) return;
  goDie = true;
  SetAnim("Walk", true);
  SetAnim("Run", false);
  SetAnim("Jump", false);
  if (catching)
    if (EnemyCount* reg = registry()) reg->EnemyRemove(*this, false);
  catching = false;
  PointCounter::kills += 1;
  SetAgentSpeed(kLeavingSpeed);
}

void EnemyMove::Reset() {
  // Parking stops the routines wherever they are, so flags they had raised may still be up.
  goDie = stunned = jump = tackle = false;
  Lifes = startLifes;
  if (agent) {
    // Parking switched the agent off; it is enabled again before the warp to the new spawn point.
    agent->SetEnabled(true);
    agent->Warp(transform().position());
  }
  RestoreAgent();
  SetAnim("Walk", false);
  SetAnim("Stun", false);
  SetAnim("Run", true);
}

void EnemyMove::SlowStart() {
  slowStart = false;
  SetAnim("SlowStart", false);
  SetAnim("Run", true);
  // A stunned steward stays at speed 0; Stunned() restores the speed itself when it ends.
  if (!stunned) SetAgentSpeed(basicspeed);
}

Routine EnemyMove::Tackle() {
  if (tackle) co_return;
  if (agent) agent->SetVelocity(Vec3::Zero());
  bool hit = false;
  FacePlayer();
  tSpeed = 10;
  SetAgentSpeed(0);
  if (agent) agent->angularSpeed = 0;
  SetAnim("Walk", false);
  SetAnim("Run", false);
  SetAnim("Tackle", true);
  float elapsed = 0;
  tackle = true;
  // A miss runs at 10 m/s up to 1.0 s and 1 m/s up to 1.2 s, roughly 10.2 m in all, then stands
  // still until 2.2 s. A hit counts once, before 0.9 s, and holds him on the hanging point until
  // 1.2 s.
  while (elapsed <= 2.2f) {
    if (TackleCanHit(elapsed, hit) && hitSphere) {
      if (!Physics::OverlapSphere(hitSphere->transform().position(), kTackleHitRadius, 1u << kPlayerLayer).empty()) {
        hit = true;
        TackleHit();
      }
    }
    elapsed += Time::Delta();
    tSpeed = TackleSpeed(elapsed);
    if (elapsed > 1.2f) {
      SetAnim("Walk", false);
      SetAnim("Run", true);
      SetAnim("Tackle", false);
    }
    if (hit) {
      tSpeed = 0;
      if (elapsed < 1.2f && hangingPoint) {
        // Onto the hanging point as seen on the ground: our figures stand on their root.
        Vec3 hang = hangingPoint->transform().position();
        transform().SetPosition({hang.x, transform().position().y, hang.z});
        if (agent) agent->Warp(transform().position());
        FacePlayer();
      }
    } else {
      MoveForward(tSpeed * Time::Delta());
    }
    co_await NextFrame();
  }
  tackle = false;
  RestoreAgent();
}

void EnemyMove::TackleHit() {
  if (Player* pl = playerControl_.get()) pl->Debuff();
  EnemyCount* reg = registry();
  if (!reg) return;
  if (!reg->end && Prefs::GetInt(keys::Settings_Vibration) == 1) Device::Vibrate();
  reg->TakeDamage(mat ? kFixtureTackleDamage : kTackleDamage);
}

void EnemyMove::FacePlayer() {
  if (player) Face(player->transform().position());
}

void EnemyMove::Face(Vec3 point) {
  Vec3 own = transform().position();
  Vec3 flat{point.x, own.y, point.z};
  // With the point right above, below or on him there is no direction to face, so he keeps his
  // heading.
  if ((flat - own).SqrLength() > 1e-8f) transform().LookAt(flat);
}

void EnemyMove::SetAnim(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void EnemyMove::SetAgentSpeed(float speed) {
  if (agent) agent->speed = speed;
}

void EnemyMove::RestoreAgent() {
  SetAgentSpeed(basicspeed);
  if (agent) agent->angularSpeed = angSpeed;
}

void EnemyMove::MoveForward(float distance) {
  Vec3 to = transform().position() + transform().forward().Flat().Normalized() * distance;
  transform().SetPosition(to);
  // The agent is moved along with the transform so that both agree on where he stands.
  if (agent && agent->enabled()) agent->Warp(to);
}

}  // namespace pr
