#pragma once
// The capture registry of a run: the stewards holding the player, in the order they grabbed, and
// the death bar that drains while anyone holds on. Escape taps stun the first of them; the coat
// bar absorbs the drain first; below 2 the game drops into slow motion until the player is free.
// When the bar falls below zero the run is over.
#include <vector>

#include "platform/scene/Component.h"

namespace pr {

class EnemyMove;
class Player;

class EnemyCount : public Component {
 public:
  std::vector<Ref<EnemyMove>> enemysList;  // holding the player, in the order they grabbed
  float clickcount = 0;                    // taps × push power towards the next stun
  Ref<GameObject> prison;                  // the death bar's visual; x scale = health; the results'
                                           // PrisonBar sits on it or above it
  Ref<Player> player;
  float health = 10;
  float coat_health = 5;                   // drained before `health`
  Ref<GameObject> coat_bar;                // x scale = coat_health
  Ref<GameObject> coat;                    // the coat worn with the coat booster
  bool end = false;                        // the run is over
  bool immortal = false;                   // the bar stops at 0 and never ends the run
  bool slowMotion = false;
  Ref<GameObject> SlowTimeEffect;
  float damageValue = 3;                   // drain per second of scaled time while held
  Ref<GameObject> redCircle;               // shown while anyone holds the player
  Ref<GameObject> blueWarn;                // shown after a tackle hit
  float blueWarnTime = 0;                  // seconds left of the blue warning
  float pushPower = 1;                     // added to `clickcount` per tap

  /// Below this the player is on his last chance: slow motion and the slower drain.
  static constexpr float kLastChance = 2;
  static constexpr float kLastChanceDrain = 0.9f;
  static constexpr float kSlowScale = 0.5f;
  static constexpr float kSlowPitch = 0.75f;
  /// Speed taken off the player per steward holding him.
  static constexpr float kGripPenalty = 3;
  /// Stewards who stay on the player once the run is over.
  static constexpr std::size_t kKeptAtEnd = 3;

  /// Registers a steward who grabbed; ignores one already listed or leaving.
  void EnemyAdd(EnemyMove& en);
  /// Unregisters (stunning him first when `stun`); the player gets his speed back in every case.
  void EnemyRemove(EnemyMove& en, bool stun);
  void RemoveAll() { enemysList.clear(); }
  /// One escape tap.
  void PushButton();
  /// A tackle hit of `x`.
  void TakeDamage(float x);
  void StartBlueAlert();
  /// The results take over: release all but three stewards.
  void End();

  /// The steward who grabbed first and is still listed, or null.
  EnemyMove* First() const;
  bool held() const { return !enemysList.empty(); }
  /// Seconds of scaled time the current (or last) run has lasted, frozen when it ends.
  static double runTime;
  /// The last run scene's run is over.
  static bool runOver;

  /// Bar drain for one frame of `dt` scaled seconds. Returns the new (health, coat_health).
  struct Bars {
    float health;
    float coat_health;
  };
  static Bars Drain(Bars bars, float dt, float damageValue);
  /// Where the time scale goes in one recovery frame of `unscaledDt` real seconds.
  static float RecoverScale(float scale, float unscaledDt) { return Clamp01(scale + unscaledDt * 0.5f); }

  /// The boosters, read when the run scene starts.
  void Start() override;
  /// The marker, the keyboard shortcut, the death bar and, after the end, the release.
  void Update() override;
  /// Leaving the scene in slow motion must not leave the next scene slowed.
  void OnDestroy() override;

 private:
  Routine BlueAlert();
  Routine SlowMotion();
  Routine EndRelease();
  /// Counts `pushPower` towards a stun of the first steward; true when it stunned him.
  void CountTap(bool throughTally);
  void RunDeathBar();
  void FinishRun();
  void ShowBars();
  static void SetAllPitches(float pitch);
  static void RaiseLowPitches(float by);
  void Prune();
};

}  // namespace pr
