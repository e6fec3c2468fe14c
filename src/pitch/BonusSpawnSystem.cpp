/*
 * Creates the bonus objects in Awake and afterwards only shows and hides them through the handles
 * in the pools. Update counts up to timespawn and runs a batch, and each bonus shown by a batch
 * gets its own SetFalse routine to hide it. Money starts a routine that walks the whole money pool
 * and holds stop meanwhile, which also freezes the batch timer. Batches and floods both go through
 * Show, so both are counted in BonusCounts.
 */
#include "pitch/BonusSpawnSystem.h"

#include <string>

#include "platform/math/Random.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace pr {

namespace {
// Object names by pool: "b_e0", "b_s-0", "b_h-0", "b_m0".
constexpr std::array<const char*, BonusSpawnSystem::kKinds> kNamePrefixes{"b_e", "b_s-", "b_h-", "b_m"};
}  // namespace

void BonusSpawnSystem::Awake() {
  const std::array<const Prefab*, kKinds> templates{&bonus, &bonus2, &bonus3, &bonus4};
  for (int k = 0; k < kKinds; ++k) Pool(k).clear();
  // Interleaved like the pools' creation order: one of each regular kind per index, then money.
  for (int i = 0; i < kPoolSizes[kEnergy]; ++i)
    for (int k = kEnergy; k <= kHealth; ++k) {
      // A kind without a template keeps an empty pool, which Spawn passes over.
      if (!*templates[k]) continue;
      GameObject& made = Instantiate(*templates[k], {});
      made.name = kNamePrefixes[k] + std::to_string(i);
      Pool(k).emplace_back(made);
    }
  if (!bonus4) return;
  for (int i = 0; i < kPoolSizes[kMoney]; ++i) {
    GameObject& made = Instantiate(bonus4, {});
    made.name = kNamePrefixes[kMoney] + std::to_string(i);
    moneyPool.emplace_back(made);
  }
}

void BonusSpawnSystem::Update() {
  if (stop) return;
  time += Time::Delta();
  if (!(time > timespawn)) return;
  SpawnBatch();
  // Restarting from 0 drops the overshoot, so a long frame still brings only one batch.
  time = 0;
}

void BonusSpawnSystem::SpawnBatch() {
  // The defaults 0 and 3 draw kinds 0, 1 or 2; money, kind 3, needs a random_max of 4.
  for (int n = 0; n < bonusesAtOneTime; ++n) Spawn(Random::Range(random_min, random_max));
}

void BonusSpawnSystem::Spawn(int kind) {
  // Pool answers an unknown kind with the money pool, so kinds out of range have to end here.
  if (kind < 0 || kind >= kKinds) return;
  std::deque<Ref<GameObject>>& pool = Pool(kind);
  if (pool.empty()) return;
  Ref<GameObject> front = pool.front();
  pool.pop_front();
  // Rotation picks the object used longest ago: with 10 in a pool, the eleventh spawn takes the
  // first one again, even if it is still showing.
  pool.push_back(front);
  GameObject* g = front.get();
  // The handle of a destroyed bonus has already gone to the back, so it costs one spawn and does
  // not block the pool.
  if (!g) return;
  Show(*g, kind);
  StartRoutine(SetFalse(front), "SetFalse");
}

void BonusSpawnSystem::Show(GameObject& g, int kind) {
  g.SetActive(true);
  g.transform().SetPosition(RandomSpot());
  BonusCounts::appeared[static_cast<std::size_t>(kind)] += 1;
}

Routine BonusSpawnSystem::SetFalse(Ref<GameObject> g) {
  co_await Seconds(kShowSeconds);
  // The object may have been destroyed during the wait, so the handle is resolved again.
  if (GameObject* o = g.get()) o->SetActive(false);
}

void BonusSpawnSystem::Money(bool s) {
  if (s) StartRoutine(MaddnessMoneySpawn(), "MaddnessMoneySpawn");
  else StartRoutine(MaddnessMoneySpawnClose(), "MaddnessMoneySpawnClose");
}

Routine BonusSpawnSystem::MaddnessMoneySpawn() {
  stop = true;
  // The pool is walked by index on a copy of its handles: it is not changed meanwhile (stop).
  const std::deque<Ref<GameObject>> walk = moneyPool;
  for (const Ref<GameObject>& money : walk) {
    // Unlike Spawn, this starts no SetFalse routine, so the flood puts no 20-second limit on these
    // bonuses.
    if (GameObject* g = money.get()) Show(*g, kMoney);
    co_await Seconds(0.001f);
  }
  stop = false;
}

Routine BonusSpawnSystem::MaddnessMoneySpawnClose() {
  stop = true;
  const std::deque<Ref<GameObject>> walk = moneyPool;
  for (const Ref<GameObject>& money : walk) {
    if (GameObject* g = money.get()) g->SetActive(false);
    // At 60 frames a second, clearing 350 bonuses takes about 6 seconds.
    co_await NextFrame();
  }
  stop = false;
}

std::deque<Ref<GameObject>>& BonusSpawnSystem::Pool(int kind) {
  switch (kind) {
    case kEnergy: return speedPool;
    case kStun: return stunPool;
    case kHealth: return healthPool;
    default: return moneyPool;
  }
}

Vec3 BonusSpawnSystem::RandomSpot() {
  const float x = Random::Range(kMinX, kMaxX);
  const float z = Random::Range(kMinZ, kMaxZ);
  return {x, kHeight, z};
}

}  // namespace pr
