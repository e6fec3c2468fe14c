/*
 * Waypoint "p3" shows the ball at his feet; the end of the pass hides it, launches a physics copy
 * in its place and schedules Wait, which destroys that copy and resets the ghost.
 */
#include "tutorial/GhostStudy4.h"

#include "platform/physics/Rigidbody.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"

namespace pr {

void GhostStudy4::Begin() {
  if (!anim) anim = Anim();
  SetBool("Run", true);
  speed = kRunSpeed;
  if (ball) ball->SetActive(false);
}

void GhostStudy4::AtWaypoint(const std::string& name) {
  if (name == "p3" && ball) ball->SetActive(true);
}

void GhostStudy4::EndOfPass() {
  if (ball) ball->SetActive(false);
  SetBool("Run", false);
  SetBool("Idle", true);
  if (ball_prefab) {
    const Vec3 at = ballPos ? ballPos->transform().position() : transform().position();
    GameObject& flying = Instantiate(ball_prefab, at, transform().rotation());
    ballFly = &flying;
    // With forward (0, 0, 1) and up (0, 1, 0) the push is (0, 240, 800).
    if (Rigidbody* body = flying.GetComponent<Rigidbody>()) body->AddForce(KickForce(transform().forward(), transform().up()));
  }
  Schedule("Wait", kFlight, [this] { Wait(); });
}

void GhostStudy4::Wait() {
  BackToStart();
  SetBool("Run", true);
  SetBool("Idle", false);
  if (ballFly) Destroy(*ballFly);
  ballFly = {};
  move = false;
}

}  // namespace pr
