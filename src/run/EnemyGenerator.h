#pragma once
// Keeps the pitch supplied with stewards: three pools of 20 ready-made copies of the steward
// templates, placed on a timer on a circle around the spawner; every few spawns one starts slowly
// right behind it. After a money-madness phase the run stages unleash a fast burst.
#include <deque>

#include "platform/scene/Scene.h"

namespace pr {

class EnemyMove;

class EnemyGenerator : public Component {
 public:
  float radius = 20;            // spawn circle, metres; also how far behind the slow spawn point is
  float timeRate = 1.2f;        // seconds between spawn attempts
  float t = 0;                  // spawn timer
  Prefab en, en2, en3;          // the three steward templates (stored inactive)
  int prefabRandom = 2;         // exclusive upper bound of the pool draw
  int prefabRandom_min = 0;     // inclusive lower bound
  int order = 0;                // spawns since the last slow spawn
  int maxEnemys = 15;           // cap on active stewards (the timer spawns while count ≤ cap)
  Ref<GameObject> g;            // the steward placed last
  int slowOrder = 4;            // value of `order` that makes the next spawn slow; -1: never
  bool stop = true;             // timer-driven spawning paused
  std::deque<Ref<GameObject>> enPool, en2Pool, en3Pool;

  static constexpr int kPoolSize = 20;
  static constexpr float kSlowSpeed = 2.5f;
  static constexpr float kSlowSeconds = 2.5f;
  static constexpr int kBurstCount = 16;
  static constexpr float kBurstGap = 0.2f;

  /// Places one steward now.
  void GenerateEnemy();
  /// The burst after a madness phase: 16 stewards of the third template, 0.2 s apart. It runs on
  /// the run stages' object, so it holds the spawner weakly and ends when the spawner is removed.
  static Routine GenerateAgentSmithArmy(Ref<EnemyGenerator> self);

  /// Is a candidate spawn point on the pitch (edges included)?
  static bool OnPitch(Vec3 p) { return p.x >= -70 && p.x <= 70 && p.z >= -50 && p.z <= 54; }
  static Vec3 ClampToPitch(Vec3 p) { return {Clamp(p.x, -70, 70), p.y, Clamp(p.z, -50, 54)}; }
  static constexpr int kMaxRedraws = 1000;

  /// Builds the pools.
  void Awake() override;
  /// The spawn timer.
  void Update() override;

 private:
  Vec3 CirclePoint() const;
  std::deque<Ref<GameObject>>& Pool(int index);
  /// Takes the copy used longest ago and puts it back at the tail.
  GameObject* Rotate(std::deque<Ref<GameObject>>& pool);
  void Place(GameObject& steward, Vec3 point);
  static int ActiveStewards();
};

}  // namespace pr
