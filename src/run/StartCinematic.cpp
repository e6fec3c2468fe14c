/*
 * Start raises the shared intro flag and launches the Cinema routine, which calls RunLegs once a
 * frame until the flag falls. RunLegs moves the runner from waypoint to waypoint, and the end of
 * the last leg lowers the flag and calls GameStart. In the tutorial the flag is down from the
 * start, so neither the path nor the hand-over runs.
 */
#include "run/StartCinematic.h"

#include "pitch/MoneyMaddnessScale.h"
#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "run/EnemyGenerator.h"

namespace pr {

bool StartCinematic::cinematic_on = true;

float StartCinematic::LegSpeed(int leg) {
  static constexpr float kSpeeds[kLegs] = {3, 5, 8, 5};
  return leg >= 0 && leg < kLegs ? kSpeeds[leg] : 0.0f;
}

void StartCinematic::Start() {
  cinematic_on = !lrnlvl;
  if (GameObject* b = body.get()) anim = b->GetComponentInChildren<Animator>(true);
  StartRoutine(Cinema(), "Cinema");
}

Routine StartCinematic::Cinema() {
  while (cinematic_on) {
    RunLegs(Time::Delta());
    co_await NextFrame();
  }
  co_await NextFrame();
}

void StartCinematic::RunLegs(float dt) {
  GameObject* runner = Player.get();
  while (cinematic_on && phase < kLegs) {
    Animate(phase);
    // A leg without its runner or waypoint counts as run, so the intro cannot hold the run forever.
    if (GameObject* point = Waypoint(phase); runner && point) {
      const Vec3 goal = point->transform().position();
      // With a `dt` of 0.02 s, the first leg at 3 m/s covers 0.06 m. MoveTowards stops exactly on
      // the goal, which is why the equality test below can detect an arrival.
      const Vec3 next = MoveTowards(runner->transform().position(), goal, LegSpeed(phase) * dt);
      runner->transform().SetPosition(next);
      if (!(next == goal)) return;
    }
    ++phase;
    if (phase == kLegs) {
      // The flag falls before the hand-over and also ends both this loop and Cinema's.
      cinematic_on = false;
      GameStart();
    }
  }
}

void StartCinematic::GameStart() {
  MoneyMaddnessScale::AddMaddnessPoints(Random::Range(kOpeningMin, kOpeningMax));
  if (EnemyGenerator* spawner = enemyGen.get()) spawner->stop = false;
  if (GameObject* panel = controls.get()) panel->SetActive(true);
}

GameObject* StartCinematic::Waypoint(int leg) const {
  switch (leg) {
    case 0: return runpoint.get();
    case 1: return jumppoint.get();
    case 2: return runpoint1.get();
    case 3: return runpoint2.get();
    default: return nullptr;
  }
}

void StartCinematic::Animate(int leg) {
  Animator* a = anim.get();
  if (!a) return;
  a->SetBool("Run", leg != 1);
  a->SetBool("Jump", leg == 1);
}

}  // namespace pr
