#pragma once
// The match's bonuses: every bonus object is made once when the scene starts and kept in four
// pools used in rotation. Regular batches of random kinds appear on a timer and hide 20 seconds
// later; a money-madness phase floods the pitch with the whole money pool, one bonus a frame, and
// clears it away afterwards.
#include <array>
#include <deque>

#include "core/BonusCounts.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"

namespace pr {

class BonusSpawnSystem : public Component {
 public:
  /// Bonus kinds, in pool order.
  enum Kind { kEnergy = kBonusEnergy, kStun = kBonusStun, kHealth = kBonusHealth, kMoney = kBonusMoney, kKinds = kBonusKinds };
  static constexpr std::array<int, kKinds> kPoolSizes{10, 10, 10, 350};
  /// Seconds a regular bonus stays on the pitch.
  static constexpr float kShowSeconds = 20;
  /// Height of a shown bonus, metres, and the ground rectangle it is placed in (x, z).
  static constexpr float kHeight = 0.8f;
  static constexpr float kMinX = -66, kMaxX = 66, kMinZ = -50, kMaxZ = 47;

  /// Seconds between batches; set per stage.
  float timespawn = 5;
  /// Seconds since the last batch.
  float time = 0;
  /// Templates of the energy, stun, health and money bonuses (built inactive, so pools start hidden).
  Prefab bonus, bonus2, bonus3, bonus4;
  /// Bonuses per batch; set per stage.
  int bonusesAtOneTime = 1;
  /// Kinds drawn for a batch: random_min up to random_max − 1.
  int random_min = 0;
  int random_max = 3;
  std::deque<Ref<GameObject>> speedPool, stunPool, healthPool, moneyPool;
  /// While set, no batches appear (a flood or a clearing is running).
  bool stop = false;

  /// Creates the four pools.
  void Awake() override;
  /// Regular batches on the timer.
  void Update() override;

  /// true starts the money flood, false its clearing.
  void Money(bool s);
  /// Shows every money bonus of the pool at a random spot, about one a frame.
  Routine MaddnessMoneySpawn();
  /// Hides every money bonus of the pool, one a frame.
  Routine MaddnessMoneySpawnClose();
  /// Hides `g` after 20 seconds; never cancelled, so a re-used bonus may be hidden early.
  Routine SetFalse(Ref<GameObject> g);

  /// The pool of a kind, 0 … 3.
  std::deque<Ref<GameObject>>& Pool(int kind);
  /// A random spot on the pitch at bonus height.
  static Vec3 RandomSpot();

 private:
  void SpawnBatch();
  void Spawn(int kind);
  static void Show(GameObject& g, int kind);
};

}  // namespace pr
