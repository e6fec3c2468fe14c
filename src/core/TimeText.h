#pragma once
// The clock faces the menus show: minutes and seconds of a run, the daily budget, the cool-down.
#include <string>

namespace pr {

/// "MM:SS": whole minutes of `t` seconds modulo 60 (hours dropped) and whole seconds; "00:00"
/// for a time that is not a finite number of 0 or more.
std::string MinutesSecondsText(double t);
/// Whole minutes modulo 60 and whole seconds of `t`, as MinutesSecondsText counts them.
struct MinutesSeconds {
  int minutes = 0;
  int seconds = 0;
};
MinutesSeconds SplitMinutesSeconds(double t);
/// "00:MM:SS", the daily run's budget form.
std::string BudgetText(int minutes, int seconds);
/// "HH:MM:SS" of a cool-down `left` seconds long, hours 0–23.
std::string CoolDownText(long long left);
/// "{0}$": money.
std::string MoneyText(long long money);

}  // namespace pr
