/*
 * Keeps the run's clock and, once `end` is set, carries the end of the run through scheduled
 * steps. EndSequence clears the pitch and schedules the picture and End; End sets the camera and
 * calls DrawScores, which computes and saves the payout and schedules DrawLog to reveal the rows.
 * The payout reads the minutes and seconds RunTimer last wrote, so both must come from the same
 * clock. The static fields pass the outcome on without needing this object.
 */
#include "pitch/PrisonBar.h"

#include <cmath>
#include <cstdio>

#include "core/PointCounter.h"
#include "core/SavedKeys.h"
#include "pitch/BonusSpawnSystem.h"
#include "pitch/ShareSocial.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "run/CameraMove.h"
#include "run/EnemyCount.h"
#include "run/LevelStart.h"

namespace pr {

RunPayout PrisonBar::lastPayout;
bool PrisonBar::paid = false;
bool PrisonBar::revealed = false;
bool PrisonBar::dailyTimeUncounted = false;

std::string PrisonBar::TimerText(float minutes, float seconds, float milliseconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%02d:%02d:%03d", static_cast<int>(minutes), static_cast<int>(seconds),
                static_cast<int>(milliseconds));
  return text;
}

void PrisonBar::Update() {
  RunTimer();
  if (end) EndSequence();
}

void PrisonBar::RunTimer() {
  sec += Time::Delta();
  double whole = static_cast<double>(sec);
  // For sec = 125.5 this gives 2 minutes, 5 seconds and 500 thousandths, shown as "02:05:500".
  // Each part is truncated, not rounded, so seconds never show 60.
  minutes = static_cast<float>(std::fmod(std::trunc(whole / 60), 60.0));
  seconds = static_cast<float>(std::trunc(std::fmod(whole, 60.0)));
  milliseconds = static_cast<float>(std::fmod(std::trunc(whole * 1000), 1000.0));
  if (score) score->text = TimerText(minutes, seconds, milliseconds);
}

void PrisonBar::EndSequence() {
  // Cleared first, because Update tests it every frame and the sequence must run only once.
  end = false;
  Scene& scene = gameObject().scene();
  if (LevelStart* stages = scene.FindObjectOfType<LevelStart>()) stages->CloseMoneyMaddnessUI();

  for (Ref<GameObject>* part : {&outer, &inner, &touch, &scoreTV, &enemyGenerator, &MoneyMaddnessUI}) {
    // A part already gone or never set is skipped.
    if (GameObject* object = part->get()) scene.Destroy(*object);
  }
  if (Text* timer = mainTimer.get()) scene.Destroy(timer->gameObject());
  if (BonusSpawnSystem* bonuses = scene.FindObjectOfType<BonusSpawnSystem>(true)) scene.Destroy(bonuses->gameObject());

  Player* runner = player ? player->GetComponent<Player>() : nullptr;
  if (runner) {
    runner->photoTimer = 0.1f;
    runner->Die();
  }
  if (audioEnd) audioEnd->Play();
  if (EnemyCount* registry = scene.FindObjectOfType<EnemyCount>()) registry->End();
  if (runner) runner->end = true;
  // At most 1 s, well short of the 2 s kEndDelay, so the picture is started before the cut to the
  // end view.
  Schedule("TakeScreen", Random::Range(0.1f, 1.0f), [this] { TakeScreen(); });
  if (blueWarn) scene.Destroy(*blueWarn);
  Schedule("End", kEndDelay, [this] { End(); });
}

void PrisonBar::End() {
  // The forced values 99 and 0 lie on either side of EndView's split at 50, so a forced view takes
  // the same path as a drawn one.
  int r = forcedEndView == 0 ? 99 : forcedEndView == 1 ? 0 : Random::Range(0, 100);
  EndView(r);
  if (cam) cam->end = true;
  DrawScores();
}

void PrisonBar::EndView(int r) {
  Camera* lens = Camera::main();
  const EndViewPose* pose = &endView0;
  if (r >= 50) {
    if (cam) cam->end_type = 0;
    if (lens) lens->farClipPlane = kEndViewFar;
  } else {
    if (snow) {
      snow->simulateInWorldSpace = true;
      snow->shapeScale = {6, 1, 1};
    }
    if (cam) cam->end_type = 1;
    if (lens) {
      lens->fieldOfView = kEndView1Fov;
      lens->farClipPlane = kEndViewFar;
    }
    pose = &endView1;
  }
  // The position and angles go to the CameraMove's object, while the lens settings above go to the
  // main camera.
  if (cam) {
    cam->transform().SetPosition(pose->position);
    cam->transform().SetEulerAngles(pose->angles);
  }
}

void PrisonBar::DrawScores() {
  RunPayout payout = RunPayout::Compute(minutes, seconds, RunTallyAtEnd::FromPointCounter());
  if (share) share->time = payout.lines[0];
  // Set before the saving below: BestScores and the achievement call read this member.
  money_income = payout.money_income;
  flag_money = payout.flag_money;
  for (int i = 0; i < RunPayout::kLines; ++i) {
    if (Text* line = score_logs[static_cast<std::size_t>(i)].get()) line->text = payout.lines[static_cast<std::size_t>(i)];
  }
  lastPayout = payout;

  // Every saved write of the payout reaches the disk together or not at all: a kill never leaves
  // the money paid without the results, or the other way round.
  Prefs::Transaction transaction;
  BestScores();
  // The achievement rules raise their levels inside the same transaction.
  PointCounter::Achive(static_cast<int>(sec), money_income);
  if (points) points->SetActive(true);
  Schedule("DrawLog", kRevealDelay, [this] { DrawLog(); });
  // The saturating sum stops at the integer limit instead of wrapping round.
  Prefs::SetInt(keys::Money, SaturatingAdd(Prefs::GetInt(keys::Money), money_income));
  GamesService::Current().ReportScore(money_income, leaderboardId, [](bool) {});
  // With 90 s stored and a 60 s run, 150 is saved if the stored time is still uncounted, otherwise
  // 60. The flag is cleared only after it has been read.
  Prefs::SetFloat(keys::DailyRunLast, (dailyTimeUncounted ? Prefs::GetFloat(keys::DailyRunLast) : 0) + sec);
  dailyTimeUncounted = false;
  Prefs::SetInt(keys::LastScore, money_income);
  Prefs::SetFloat(keys::LastTime, sec);
  transaction.Commit();
  // Raised after the commit, so the results are already handed to storage when it turns true.
  paid = true;
}

void PrisonBar::BestScores() {
  if (sec > Prefs::GetFloat(keys::BestTime)) Prefs::SetFloat(keys::BestTime, sec);
  if (money_income > Prefs::GetInt(keys::BestScore)) Prefs::SetInt(keys::BestScore, money_income);
}

void PrisonBar::DrawLog() { StartRoutine(SetActive(), "SetActive"); }

Routine PrisonBar::SetActive() {
  for (Ref<GameObject>& label : scoreLabels) {
    if (GameObject* row = label.get()) row->SetActive(true);
    // The wait follows the last row too: fifteen rows take about 3 s before `revealed` is set.
    co_await Seconds(kRevealStep);
  }
  // Set before the object is switched off, so the flag doesn't depend on this routine going on
  // afterwards.
  revealed = true;
  gameObject().SetActive(false);
}

}  // namespace pr
