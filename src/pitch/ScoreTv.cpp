/*
 * Plays a made-up match clock on the scoreboard. Start draws the opening time and score, Update
 * gathers game time, and Tick moves the clock on one second. Once stop is set, Update returns
 * early and the clock stays frozen.
 */
#include "pitch/ScoreTv.h"

#include <cstdio>

#include "platform/math/Random.h"
#include "platform/render/Text3D.h"
#include "platform/time/Time.h"

namespace pr {

std::string ScoreTv::ClockText(int minutes, int seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  return text;
}

void ScoreTv::Show(bool shown) { gameObject().SetActive(shown); }

void ScoreTv::Start() {
  min = Random::Range(5, 89);
  sec = Random::Range(1, 55);
  if (Text3D* t = scr1.get()) t->text = std::to_string(Random::Range(0, 4));
  if (Text3D* t = scr2.get()) t->text = std::to_string(Random::Range(0, 4));
  if (Text3D* t = time.get()) t->text = ClockText(min, sec);
}

void ScoreTv::Update() {
  if (stop) return;
  timer += Time::Delta();
  if (timer > 1) Tick();
}

void ScoreTv::Tick() {
  timer = 0;
  sec += 1;
  if (sec == 60) {
    sec = 0;
    min += 1;
    // Tested only as a minute turns over: 44:59 becomes 45:00 and stops, while a clock that began
    // at 45:20 runs on to 90:00.
    if (min == 45 || min == 90) {
      stop = true;
      if (GameObject* board = addtime.get()) board->SetActive(true);
    }
  }
  if (Text3D* t = time.get()) t->text = ClockText(min, sec);
}

}  // namespace pr
