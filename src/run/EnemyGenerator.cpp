/*
 * Fills the steward pools once, then supplies the pitch by recycling those copies instead of
 * creating new ones. Update() paces single spawns, while the burst routine calls GenerateEnemy()
 * directly, so `stop` and the cap hold back only the timer. Both paths share `order`, `slowOrder`
 * and the draw range, which the run stages also change from outside.
 */
#include "run/EnemyGenerator.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/scene/Engine.h"
#include "run/EnemyMove.h"

namespace pr {

void EnemyGenerator::Awake() {
  Scene& scene = gameObject().scene();
  const Vec3 parking = transform().position();
  for (int i = 0; i < kPoolSize; ++i) {
    auto copy = [&](const Prefab& prefab, const char* stem, std::deque<Ref<GameObject>>& pool) {
      if (!prefab) return;
      GameObject& steward = scene.Instantiate(prefab, parking);
      steward.name = std::string(stem) + "-" + std::to_string(i);
      pool.emplace_back(&steward);
    };
    copy(en, "en", enPool);
    copy(en2, "en2", en2Pool);
    copy(en3, "en3", en3Pool);
  }
}

void EnemyGenerator::Update() {
  if (stop) return;
  t += Time::Delta();
  if (t < timeRate) return;
  t = 0;  // the surplus is dropped
  // A count equal to the cap still passes: with maxEnemys at 15, a 16th steward can come on.
  if (ActiveStewards() <= maxEnemys) GenerateEnemy();
}

int EnemyGenerator::ActiveStewards() { return static_cast<int>(FindObjectsOfType<EnemyMove>().size()); }

Vec3 EnemyGenerator::CirclePoint() const {
  float angle = Random::Range(0.0f, 2 * kPi);
  return transform().position() + Vec3{std::sin(angle) * radius, 0, std::cos(angle) * radius};
}

std::deque<Ref<GameObject>>& EnemyGenerator::Pool(int index) {
  switch (index) {
    case 1: return en2Pool;
    case 2: return en3Pool;
    default: return enPool;
  }
}

GameObject* EnemyGenerator::Rotate(std::deque<Ref<GameObject>>& pool) {
  while (!pool.empty()) {
    Ref<GameObject> head = pool.front();
    pool.pop_front();
    if (!head) continue;  // a copy destroyed by someone else drops out of the ring
    pool.push_back(head);
    return head.get();
  }
  return nullptr;
}

void EnemyGenerator::GenerateEnemy() {
  Vec3 point = CirclePoint();
  bool slow = false;
  // With slowOrder 4, spawns 1 to 4 raise `order` to 4 and the 5th is slow. That one leaves
  // `order` at 1, so the next slow spawn is the 9th.
  if (order == slowOrder) {
    point = transform().position() - transform().forward() * radius;
    slow = true;
    order = 0;
  }
  order = slowOrder == -1 ? 0 : order + 1;
  // Redraw off-pitch points; a spawner whose whole circle lies off the pitch would redraw forever,
  // so after enough draws the point is pulled onto the nearest edge instead.
  for (int tries = 0; !OnPitch(point) && tries < kMaxRedraws; ++tries) point = CirclePoint();
  if (!OnPitch(point)) point = ClampToPitch(point);
  int draw = Random::Range(prefabRandom_min, prefabRandom);
  GameObject* steward = Rotate(slow ? enPool : Pool(draw));
  g = steward;
  if (!steward) return;
  Place(*steward, point);
  EnemyMove* move = steward->GetComponent<EnemyMove>();
  if (!slow || !move) return;
  // This has to follow Place(), whose Reset() puts the agent back to its full speed.
  move->slowStart = true;
  if (move->anim) move->anim->SetBool("SlowStart", true);
  if (move->agent) move->agent->speed = kSlowSpeed;
  Ref<EnemyMove> ref(move);
  move->Schedule("SlowStart", kSlowSeconds, [ref] {
    if (ref) ref->SlowStart();
  });
}

void EnemyGenerator::Place(GameObject& steward, Vec3 point) {
  // Position comes first because Reset() warps the agent to it. Activation comes before Reset()
  // because a copy's first activation runs Awake(), which finds the agent and animator that
  // Reset() works on.
  steward.transform().SetPosition(point);
  steward.SetActive(true);
  if (EnemyMove* move = steward.GetComponent<EnemyMove>()) move->Reset();
}

Routine EnemyGenerator::GenerateAgentSmithArmy(Ref<EnemyGenerator> self) {
  if (!self) co_return;
  // The range 2 to 3 leaves only index 2, the third pool, and slowOrder -1 keeps `order` at 0, so
  // no burst spawn is slow.
  self->prefabRandom = 3;
  self->prefabRandom_min = 2;
  self->slowOrder = -1;
  for (int i = 0; i < kBurstCount; ++i) {
    if (!self) co_return;  // the results removed the spawner: no more stewards
    self->GenerateEnemy();
    co_await Seconds(kBurstGap);
  }
  if (!self) co_return;
  self->slowOrder = 3;
  self->prefabRandom = 3;
  self->prefabRandom_min = 0;
  self->stop = false;
}

}  // namespace pr
