#pragma once
// The money a run earns and the fifteen result lines that show it, from the run's time and tally.
#include <array>
#include <cstdint>
#include <string>

namespace pr {

struct RunTallyAtEnd {
  int goals = 0;
  int kills = 0;
  float flagtime = 0;  // seconds the flag was carried
  int stars = 0;
  int cones = 0;
  int health_bonus = 0;
  int speed_bonus = 0;
  int fireworks = 0;
  int bonusMoney = 0;
  /// The run tally as it stands now.
  static RunTallyAtEnd FromPointCounter();
};

struct RunPayout {
  static constexpr int kLines = 15;
  /// Line texts, 0 … 14: time, time pay, goals, goal pay, kills, kill pay, flag time, flag pay,
  /// stars, star pay, cones, cone pay, bonus counts, bonus money, total.
  std::array<std::string, kLines> lines;
  int timePay = 0;
  int flag_money = 0;
  /// The whole income; held at the largest int rather than wrapping.
  int money_income = 0;

  /// Pays one whole unit per second of the run, minutes taken modulo 60 as the timer shows them;
  /// `minutes` and `seconds` are the run timer's whole parts.
  static RunPayout Compute(float minutes, float seconds, const RunTallyAtEnd& tally);
};

/// a + b held inside int's range (a saved balance near the limit must not turn negative).
int SaturatingAdd(int a, std::int64_t b);

}  // namespace pr
