/*
 * Update measures the distance to the player once a frame, and FixedUpdate turns the last measured
 * distance into an agent speed and a fresh destination. Touching an object tagged TrapY, by
 * trigger or by collision, starts the Jumping routine, which moves the transform itself. The
 * `jump` flag is what they share: while it is set, FixedUpdate leaves speed and destination alone.
 */
#include "run/OperatorMove.h"

#include "core/SceneNames.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contacts.h"
#include "platform/scene/Engine.h"

namespace pr {

void OperatorMove::Awake() {
  if (body) anim = body->GetComponentInChildren<Animator>(true);
  agent = GetComponent<NavMeshAgent>();
  player = Find(names::Player);
}

void OperatorMove::Update() {
  if (player) dis = Distance(transform().position(), player->transform().position());
}

void OperatorMove::FixedUpdate() {
  NavMeshAgent* a = agent.get();
  if (jump || !a || !player) return;
  // Between 3 and 10 m the old speed stays: at 6 m he still runs at 9 after falling behind, but at
  // 5 after being close.
  a->speed = SpeedFor(dis, a->speed);
  if (a->speed == 0) Face(player->transform().position());
  if (anim) anim->SetFloat("speed", a->speed);
  a->SetDestination(player->transform().position());
}

void OperatorMove::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(tags::TrapY)) return;
  Vec3 own = transform().position();
  Vec3 closest = other.ClosestPoint(own);
  StartRoutine(Jumping({closest.x, own.y, closest.z}), "Jumping");
}

void OperatorMove::OnCollisionEnter(const Collision& collision) {
  if (collision.collider && collision.gameObject().CompareTag(tags::TrapY)) StartRoutine(Jumping(collision.point), "Jumping");
}

Routine OperatorMove::Jumping(Vec3 lookPoint) {
  if (NavMeshAgent* a = agent.get()) {
    a->speed = 0;
    a->angularSpeed = 0;
  }
  jump = true;
  Face(lookPoint);
  float elapsed = 0;
  while (elapsed <= jumpTime) {
    elapsed += Time::Delta();
    Vec3 to = transform().position() + transform().forward().Flat().Normalized() * (jumpSpeed * Time::Delta());
    transform().SetPosition(to);
    // The agent is warped to the same spot, so its own position does not lag behind the transform
    // moved by hand.
    if (NavMeshAgent* a = agent.get(); a && a->enabled()) a->Warp(to);
    co_await NextFrame();
  }
  jump = false;
  if (NavMeshAgent* a = agent.get()) {
    a->speed = basicspeed;
    a->angularSpeed = kTurnAfterVault;
  }
}

void OperatorMove::Face(Vec3 point) {
  Vec3 own = transform().position();
  Vec3 flat{point.x, own.y, point.z};
  // A point straight above or below gives no direction to look in, so the facing is kept.
  if ((flat - own).SqrLength() > 1e-8f) transform().LookAt(flat);
}

}  // namespace pr
