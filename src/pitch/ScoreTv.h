#pragma once
// The stadium scoreboard: a fictitious match joined at a random minute and score, its clock
// counting on in game time until half or full time, the goal counts raised by the goals.
#include <string>

#include "platform/scene/Component.h"

namespace pr {

class Text3D;

class ScoreTv : public Component {
 public:
  /// The match clock, mm:ss.
  Ref<Text3D> time;
  /// Goal counts of the left and the right side (the goals raise them).
  Ref<Text3D> scr1, scr2;
  /// Seconds since the last tick.
  float timer = 0;
  int sec = 0;
  int min = 0;
  /// Stopped for good at 45:00 or 90:00.
  bool stop = false;
  /// The added-time board, shown when the clock stops.
  Ref<GameObject> addtime;

  /// "mm:ss", each at least two digits.
  static std::string ClockText(int minutes, int seconds);

  /// Hides the board (a money-madness phase) or brings it back; its clock waits while hidden.
  void Show(bool shown);

  /// A random minute, second and score.
  void Start() override;
  /// The clock ticks once a second.
  void Update() override;

 private:
  void Tick();
};

}  // namespace pr
