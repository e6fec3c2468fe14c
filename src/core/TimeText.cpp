/*
 * Formats times and money as menu text, cutting fractions of a second rather than rounding them.
 */
#include "core/TimeText.h"

#include <cmath>
#include <cstdio>

namespace pr {

MinutesSeconds SplitMinutesSeconds(double t) {
  // Negative, infinite and NaN times give 0 and 0. 3725 s is 62 minutes and 5 seconds, which
  // becomes 2 and 5.
  if (!std::isfinite(t) || t < 0) return {};
  // fmod before any cast: a stored time may be far beyond what an int holds.
  return {static_cast<int>(std::fmod(std::trunc(t / 60), 60)), static_cast<int>(std::trunc(std::fmod(t, 60)))};
}

std::string MinutesSecondsText(double t) {
  MinutesSeconds ms = SplitMinutesSeconds(t);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", ms.minutes, ms.seconds);
  return text;
}

std::string BudgetText(int minutes, int seconds) {
  char text[24];
  std::snprintf(text, sizeof text, "00:%02d:%02d", minutes, seconds);
  return text;
}

std::string CoolDownText(long long left) {
  if (left < 0) left = 0;
  char text[24];
  // Whole days drop out: 90061 s is 25 h 1 min 1 s and reads "01:01:01".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", left / 3600 % 24, left / 60 % 60, left % 60);
  return text;
}

std::string MoneyText(long long money) { return std::to_string(money) + "$"; }

}  // namespace pr
