/*
 * Polls two keys: one switches the time scale between 0 and 1, the other calls Die on the
 * EnemyMove objects found and, if a generator is set, starts its army routine.
 */
#include "pitch/Stop.h"

#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "run/EnemyGenerator.h"
#include "run/EnemyMove.h"

namespace pr {

void Stop::Update() {
  if (Input::KeyPressed(Key::Space)) {
    pause = !pause;
    Time::SetScale(pause ? 0.0f : 1.0f);
  }
  if (!Input::KeyPressed(Key::V)) return;
  for (EnemyMove* steward : FindObjectsOfType<EnemyMove>()) steward->Die();
  if (enemyGenerator) StartRoutine(EnemyGenerator::GenerateAgentSmithArmy(enemyGenerator), "GenerateAgentSmithArmy");
}

}  // namespace pr
