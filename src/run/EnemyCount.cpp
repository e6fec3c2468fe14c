#include "run/EnemyCount.h"

#include <algorithm>

#include "core/FlashLimiter.h"
#include "core/PointCounter.h"
#include "meta/UIMainMenu.h"
#include "pitch/PrisonBar.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "player/Player.h"
#include "run/EnemyMove.h"

namespace pr {

double EnemyCount::runTime = 0;
bool EnemyCount::runOver = false;

void EnemyCount::Start() {
  if (UIMainMenu::coat) {
    coat_health = 5;
    if (coat) coat->SetActive(true);
  }
  if (UIMainMenu::energy) {
    pushPower = 1.5f;
    damageValue = 1;
  }
  runTime = 0;
  runOver = false;
}

void EnemyCount::Update() {
  Prune();
  if (redCircle) redCircle->SetActive(held());
  // Space or the gamepad's A is the tap button for a held player (touches reach PushButton
  // through the touch controls).
  if (Input::TapPressed()) PushButton();
  // The keyboard's escape shortcut; the tally is closed once the run is over.
  if (Input::KeyPressed(Key::F) && held() && !end) CountTap(true);
  if (!end) runTime += Time::Delta();
  if (end) {
    StartRoutine(EndRelease(), "EndRelease");
    return;
  }
  RunDeathBar();
}

void EnemyCount::OnDestroy() {
  if (slowMotion) Time::SetScale(1);
}

EnemyCount::Bars EnemyCount::Drain(Bars bars, float dt, float damageValue) {
  if (bars.coat_health > 0) {
    bars.coat_health -= dt * damageValue;
  } else if (bars.health < kLastChance) {
    bars.health -= dt * kLastChanceDrain;
  } else {
    bars.health -= dt * damageValue;
  }
  return bars;
}

void EnemyCount::RunDeathBar() {
  Player* p = player.get();
  if (held()) {
    if (p && p->free) {
      p->free = false;
      p->DropFlag();
    }
    if (health < kLastChance && !slowMotion) StartRoutine(SlowMotion(), "SlowMotion");
    Bars bars = Drain({health, coat_health}, Time::Delta(), damageValue);
    health = bars.health;
    coat_health = bars.coat_health;
  } else if (p && !p->free) {
    p->free = true;
  }
  if (health < 0) {
    health = 0;
    if (!immortal) FinishRun();
  }
  ShowBars();
}

void EnemyCount::FinishRun() {
  // The results take over from the capture bar's component.
  if (prison) {
    if (PrisonBar* results = prison->GetComponentInParent<PrisonBar>()) results->end = true;
  }
  end = true;
  runOver = true;
  Time::SetScale(1);
  if (SlowTimeEffect) SlowTimeEffect->SetActive(false);
  SetAllPitches(1);
}

void EnemyCount::ShowBars() {
  if (prison) prison->transform().localScale.x = health;
  // Below zero too: the coat bar hides itself and the coat at its first negative width.
  if (coat_bar) coat_bar->transform().localScale.x = coat_health;
}

void EnemyCount::EnemyAdd(EnemyMove& en) {
  if (en.goDie) return;
  for (const auto& listed : enemysList)
    if (listed.get() == &en) return;
  enemysList.emplace_back(&en);
  if (player) player->speed_bonus -= kGripPenalty;
}

void EnemyCount::EnemyRemove(EnemyMove& en, bool stun) {
  if (stun) en.Stun();
  std::erase_if(enemysList, [&](const Ref<EnemyMove>& r) { return r.get() == &en; });
  if (player) player->speed_bonus += kGripPenalty;
}

EnemyMove* EnemyCount::First() const {
  for (const auto& r : enemysList)
    if (EnemyMove* e = r.get()) return e;
  return nullptr;
}

void EnemyCount::PushButton() {
  // The tally is closed with the run: the stewards kept on the player are not there to be stunned.
  if (end) return;
  Player* p = player.get();
  if (p && (p->free || p->withball)) return;
  if (!held()) return;
  CountTap(false);
}

void EnemyCount::CountTap(bool throughTally) {
  clickcount += pushPower;
  EnemyMove* first = First();
  if (!first || clickcount < first->HitsToStun) return;
  first->Stun();
  if (player) player->speed_bonus += kGripPenalty;
  clickcount = 0;
  // The keyboard shortcut counts a kill in full; the tap button only bumps the counter.
  if (throughTally) {
    PointCounter::AddKill();
  } else {
    PointCounter::kills += 1;
  }
}

void EnemyCount::TakeDamage(float x) {
  if (coat_health > 0) {
    coat_health -= x;  // a hit bigger than the coat is absorbed whole
    StartBlueAlert();
  } else {
    StartBlueAlert();
    health -= x;
  }
}

void EnemyCount::StartBlueAlert() {
  if (blueWarnTime == 0) {
    blueWarnTime = 1;
    StartRoutine(BlueAlert(), "BlueAlert");
  } else {
    blueWarnTime += 1;
  }
}

Routine EnemyCount::BlueAlert() {
  if (blueWarn) blueWarn->SetActive(true);
  while (blueWarnTime > 0) {
    blueWarnTime -= Time::Delta();
    co_await NextFrame();
  }
  if (blueWarn) blueWarn->SetActive(false);
  blueWarnTime = 0;
}

Routine EnemyCount::SlowMotion() {
  slowMotion = true;
  Time::SetScale(kSlowScale);
  if (SlowTimeEffect && FlashLimiter::AllowNow()) SlowTimeEffect->SetActive(true);
  SetAllPitches(kSlowPitch);
  for (;;) {
    if (!held()) {
      float scale = RecoverScale(Time::Scale(), Time::UnscaledDelta());
      Time::SetScale(scale);
      if (scale >= 1) {
        Time::SetScale(1);
        SetAllPitches(1);
        if (SlowTimeEffect) SlowTimeEffect->SetActive(false);
        slowMotion = false;
        co_return;
      }
      RaiseLowPitches(Time::UnscaledDelta() * 0.5f);
    }
    co_await NextFrame();
  }
}

void EnemyCount::End() { StartRoutine(EndRelease(), "EndRelease"); }

Routine EnemyCount::EndRelease() {
  while (enemysList.size() > kKeptAtEnd) {
    if (EnemyMove* last = enemysList.back().get()) last->goDie = true;  // no Die(): no kill
    enemysList.pop_back();
    co_await Seconds(2);
  }
}

void EnemyCount::Prune() {
  std::erase_if(enemysList, [](const Ref<EnemyMove>& r) { return !r; });
}

void EnemyCount::SetAllPitches(float pitch) {
  for (AudioSource* source : FindObjectsOfType<AudioSource>(true)) source->pitch = pitch;
}

void EnemyCount::RaiseLowPitches(float by) {
  for (AudioSource* source : FindObjectsOfType<AudioSource>(true))
    if (source->pitch < 1) source->pitch += by;
}

}  // namespace pr
